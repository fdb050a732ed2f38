#pragma once
// The column program's own copy of the node/column records: one working file
// per physical level, kept in step with the floor-type files; the level-to-floor
// walk; the floor tables of nodes and bars.
#include <filesystem>
#include <string>

#include "colunex/engine/estado.h"

namespace vz::colunex {

// Input fields of a floor-type record copied into a working-copy record (the
// refresh of a working copy from the model).
void sincronizaRegistro(const TPilarCalculo& tipo, TPilarCalculo& copia);

// Floor type of a physical level (level 0 = floor type 1; a level beyond every
// repetition belongs to the foundation floor type).
int32_t convertepi(const EstadoPilar& st, int32_t nivel);
// Storey height of the floor type of a level, m.
float ConvertePiso(const EstadoPilar& st, int32_t nivel);

// Clears the bar and stirrup fields of a record (QtdEsperas and TaxaFerro stay).
void zerapilar(TPilarCalculo& p);

// Reads a floor's node (bar) file into the tables. A missing file shows
// "Não encontrou o arquivo de Pontos %s" (no message for the bar file of the
// foundation level); a file the reader refuses shows the reader's message.
// Either way `primeira` becomes 99 and the tables keep what they held.
void LePontos(EstadoPilar& st, const std::filesystem::path& NomeArqPonto);
void LeBarras(EstadoPilar& st, const std::filesystem::path& NomeArqBarra, int32_t nivel);
// Points and bars of the floor that holds `nivel`: the tables receive the
// files' contents, parsed once per run (again only when a file changed).
// False (primeira 99, message shown) when one is missing or refused.
bool CarregaPiso(EstadoPilar& st, int32_t nivel);

// Beam reactions a node adds to its floor's load. The node/column file holds
// at offset 60 the number of beams listed at the node (0..5), and the reactions
// of entries 1..that number count; the take-down's own rule ("QtdVigasNo + 1
// entries, none when negative") reads the same field as that number minus one,
// and is converted here, where the engine reads it. A value out of 0..5 is
// held to the table.
int32_t VigasSomadasNo(const TPilarCalculo& p);
float SomaReacoesVigas(const TPilarCalculo& p);
// Largest load a record may hand to the take-down, kgf (10 000 tf, beyond any
// column of a building).
constexpr float kCargaMaximaNo = 1.0e7f;
// Why the loads of a record (its point load and the reactions of the beams it
// lists) cannot be added: the field and its value when one is not finite or
// beyond kCargaMaximaNo, empty when they can.
std::string CargaInvalidaNoRegistro(const TPilarCalculo& p);

// Refreshes the working copy of a level from its floor-type file (input fields
// in; a copy that is missing or of another record count is replaced whole).
// False, with the message shown, when the floor-type file is missing (the copy
// is left as it was), or a read or a write fails; the command then stops.
bool VerificaArquivo(EstadoPilar& st, const std::filesystem::path& tipo, const std::filesystem::path& copia);
// Writes the design results of a working copy back into its floor-type file.
// Nothing is written when either is missing or their counts differ; that, and
// every failed read or write, is a message and false, so a command never ends
// as if the sections had been stored.
bool AtualizaArquivoP(EstadoPilar& st, const std::filesystem::path& tipo, const std::filesystem::path& copia);
// Whole-file copy replacing the destination. False, with the message shown,
// when the source is missing or the destination cannot be written (the
// destination is then left as it was).
bool CopiaArquivo(EstadoPilar& st, const std::filesystem::path& origem, const std::filesystem::path& destino);
// Reads the materials "%s.MPI" and then the parameters "%s.PPI" of the project into
// the settings (cobri_ppativo starts at the cover read). A missing or refused file
// shows its message and stops there: false, and no design may run.
bool LeConfiguracao(EstadoPilar& st);

// First run of the take-down: normalises the floor-type files and copies them to
// every level (floor type 1 to level 0, each floor type to its repetitions, the
// foundation floor type to the next level). A missing floor-type file or a failed
// write is shown and stops it: false.
bool CriaCopiasDeTrabalho(EstadoPilar& st);

// Removes the temporary files that a write of the working copies, killed
// before its end, left in the project folder. The number removed.
int RemoveSobrasDasCopias(const EstadoPilar& st);

}  // namespace vz::colunex
