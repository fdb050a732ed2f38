#pragma once
// State of the drawing engine behind the column program's viewers, as plain
// code: the viewer's own copy of the project (code, floor names, repetitions,
// level count), the drawing lists by kind, the level stepping of the column
// list, and the drawing and plan output on a canvas. The window that shows it
// (colunex/shell) holds only controls and calls these routines.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "colunex/viewer/dxf.h"
#include "colunex/viewer/leitor.h"
#include "colunex/viewer/pisodes.h"
#include "colunex/viewer/vistas.h"
#include "platform/canvas.h"

namespace vz::colunex {

// The viewer's copy of the project. It is read from the project header by
// the viewer itself and never written back into the design program's state:
// the design keeps its own storey heights and level count.
struct ProjetoVisor {
  std::string ObraEmUsodes;
  int32_t NumeroDePisosdes = 0;
  std::array<std::string, 25> NomePisosdes{};  // 1..24, at most 10 characters
  std::array<int32_t, 25> QtdRepetedes{};
  int32_t PisoAtivodes = 1;
  int32_t Numero_de_Pisos = 0;  // physical levels: the repetitions summed
  DadosObraDesenho dados;       // description, owner, address for the sheets
};

// Reads the active project (ObraAtiva.par) and its header into `p`.
// `pisoAtivo` is the main window's floor; it is held inside 1..floors. A
// missing header leaves floors and names as they were and the level count 0;
// the returned text says what was missing (empty when all was read).
std::string LeProjetoVisor(ProjetoVisor& p, int32_t pisoAtivo);

// Floor type of a physical level: level 0 is floor 1, then floors 2 to
// floors-1 each cover their repetitions, and what lies beyond is the last floor.
int32_t PisoDoNivel(const ProjetoVisor& p, int32_t nivel);

// First physical level of a floor type (the inverse of PisoDoNivel).
int32_t NivelDoPiso(const ProjetoVisor& p, int32_t piso);

// One step of the column list's level: +1 up to levels-1, -1 down to 0.
int32_t PassoNivel(int32_t nivel, int passo, int32_t Numero_de_Pisos);

enum class TipoDesenho { Lajes, Vigas, Fundacoes, Pilares };

struct ItemDesenho {
  std::string titulo;   // what the list shows (UTF-8)
  std::string arquivo;  // file name in the project folder
};

// Drawings searched per kind.
inline constexpr int32_t kNumaxDesenhos = 200;

// The drawings of one kind that exist in the project folder, in the order
// of their table; `elementos` lists element drawings, else assembled sheets.
// `nivelPilar` is the level of the column drawings.
std::vector<ItemDesenho> ListaDesenhos(TipoDesenho tipo, bool elementos, const ProjetoVisor& p, int32_t nivelPilar);

// Column drawing file of a column at a level ("%s%dP.%d").
std::string ArquivoDesenhoPilar(const std::string& obra, int32_t nivel, int32_t pilar);

// Name of the sheet template of the project (tbmodelo.txt, second line cut
// at its first '.'); empty when the project has none.
std::string ModeloDaObra(const std::string& obra);

// What "Mostra Desenho" read: the drawing model is replaced, the extents and
// the window of the drawing viewport set for the screen.
struct ResultadoMostra {
  bool lido = false;
  std::string mensagem;  // the reader's critique (empty when all was read)
};
ResultadoMostra CarregaDesenho(const std::string& obra, const std::string& arquivo, bool elemento,
                               const DadosObraDesenho& dados, EstadoLeitor& st, ModeloDesenho& m,
                               UniversoPixel& u1, const ConfigDxf& cfg);

// The loaded drawing on a canvas through the drawing viewport (the screen
// output of "Mostra Desenho" and the redisplay): background, template
// entities of a sheet, lines (bars and dimensions included), texts, circles,
// each with the pen and font the entity writers choose.
void DesenhaModeloNaTela(Canvas& c, const UniversoPixel& u1, const ModeloDesenho& m, const ConfigDxf& cfg,
                         int32_t corfundodes);

// The floor plan on a canvas through the plan viewport.
struct VistaPlanta {
  const PisoViewer* piso = nullptr;
  const ExibicaoPlanta* exib = nullptr;
  int32_t NumeroPontoSel = 9999;
  bool ultimoPiso = false;  // the foundation: detailed columns keep their marker
};
void DesenhaPlanta(Canvas& c, const UniversoPixel& u, const VistaPlanta& v);

// Offsets of a column section whose face lies on a beam face (markers 99900
// and 99910 in the node's 7th and 8th values, flags Alinha1..4).
void AlinhamentoDeFace(const PisoViewer& p, const TPontoCalculo& no, const TPilarCalculo& r, int32_t& dx,
                       int32_t& dy);

}  // namespace vz::colunex
