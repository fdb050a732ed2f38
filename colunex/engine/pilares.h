#pragma once
// The column program's own copy of the node/column records: one working file
// per physical level, kept in step with the floor-type files; the level-to-floor
// walk; the floor tables of nodes and bars.
#include <filesystem>

#include "colunex/engine/estado.h"

namespace vz::colunex {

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
// Points and bars of the floor that holds `nivel`, read only when the files
// changed since they were last read. False (primeira 99) when one is missing.
bool CarregaPiso(EstadoPilar& st, int32_t nivel);

// Refreshes the working copy of a level from its floor-type file (input fields
// in; a copy that is missing or of another record count is replaced whole).
void VerificaArquivo(const std::filesystem::path& tipo, const std::filesystem::path& copia);
// Writes the design results of a working copy back into its floor-type file;
// nothing when either is missing or their counts differ.
void AtualizaArquivoP(const std::filesystem::path& tipo, const std::filesystem::path& copia);
// Whole-file copy replacing the destination. False when the source cannot be read
// or the destination written.
bool CopiaArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino);
// Reads the materials "%s.MPI" and then the parameters "%s.PPI" of the project into
// the settings (cobri_ppativo starts at the cover read). A missing or refused file
// shows its message and stops there: false, and no design may run.
bool LeConfiguracao(EstadoPilar& st);

// First run of the take-down: normalises the floor-type files and copies them to
// every level (floor type 1 to level 0, each floor type to its repetitions, the
// foundation floor type to the next level).
void CriaCopiasDeTrabalho(EstadoPilar& st);

}  // namespace vz::colunex
