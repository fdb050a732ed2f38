#pragma once
// Help of the plan editor: the hover hints shown in the floating panel
// `AjudaDeCampo` while help mode is on, the status-line descriptions of the
// view commands in help mode, and the page the help viewer opens.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plantor {

// One control's hint: the distance added to the control's left and up to
// four lines (UTF-8); missing lines are empty.
struct DicaCampo {
  const char* controle;
  const char* painel;
  int32_t deslocamento;
  std::array<const char*, 4> linhas;
};

// The whole table, in the order the toolbars list the controls. The row of
// the help image `Image34` is its own once-per-run hint.
const std::vector<DicaCampo>& tabelaDicas();
// The hint of a control, or nullptr when it has none.
const DicaCampo* dicaDe(std::string_view controle);

// Where the hint panel goes beside a control whose position inside its own
// panel is (left, top): left + offset, top - 10.
struct PosicaoDica {
  int32_t left = 0, top = 0;
};
PosicaoDica posicaoDica(int32_t left, int32_t top, const DicaCampo& d);

// Texts of help mode (UTF-8).
inline constexpr const char* kTextoModoAjuda = "Aciona e Libera o modo ajuda, com detalhes dos botões.";
inline constexpr const char* kAjudaMove = "Move o Desenho na tela.";
inline constexpr const char* kAjudaZoomMais = "Aumenta o Desenho na tela.";
inline constexpr const char* kAjudaZoomMenos = "Diminui o Desenho na tela.";
inline constexpr const char* kAjudaZoomJanela = "Seleciona uma Janela no Desenho para vizualisar.";
inline constexpr const char* kAjudaFundo = "Altera a côr do Fundo de branco para preto e vice-versa.";

// The help viewer and its single argument: the architecture page in
// architecture mode (call mode 10), the structural layout page otherwise.
inline constexpr const char* kProgramaAjuda = "Guiador";
std::filesystem::path paginaAjuda(int32_t tipochamada);
std::vector<std::string> argumentosAjuda(int32_t tipochamada);

}  // namespace plantor
