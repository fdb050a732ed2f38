/*
 * Hover hints and help page of the plan editor, held as plain data and lookups without any window
 * code. A control's name goes to dicaDe, which scans a fixed table; the row it finds then goes to
 * posicaoDica, which turns the control's position into that of the hint panel. Opening the help
 * viewer is a separate path: argumentosAjuda wraps the page that paginaAjuda picks from the call
 * mode. The only shared state is the table, built on first use and constant afterwards, so the
 * functions need no set-up and no order of calls.
 */
#include "plantor/shell/Ajuda.h"

#include "shared/paths.h"

namespace plantor {

// Each row gives control name, panel name, horizontal offset and four text lines. Write "" for a
// line that is not needed: leaving it out of the braces would store a null pointer, not an empty
// text. An empty line does not end the hint: the row of Image76 has its third line empty and its
// fourth filled, so code that shows a hint has to go through all four. The line breaks and the
// hyphens that split words are part of the texts, so changing one line often means rewriting the
// next.
const std::vector<DicaCampo>& tabelaDicas() {
  // Being a local static, the table is built once, on the first call, and lives until the program
  // ends. Callers may therefore keep the reference, or a pointer to a row, for as long as they
  // like. The vector must stay const: adding a row at run time could move the others and leave
  // such pointers dangling.
  static const std::vector<DicaCampo> t = {
      // Left toolbar.
      {"Image8", "Panel1", 70,
       {"Selecione o lançamento de Pilares.", "Permite Incluir, Retirar e Alterar; Bem",
        "como capturar pilares sugeridos na Arqui-", "tetura."}},
      {"Image61", "Panel1", 70,
       {"Selecione o lançamento de Vigas.", "Permite Incluir, Retirar e Alterar as Vi-", "gas.", ""}},
      {"Image66", "Panel1", 70, {"Gerencia os Pisos do Projeto:", "Seleciona, Altera, Apaga,Copia,", "Move.", ""}},
      {"Image62", "Panel1", 70, {"Move o desenho para Baixo, sem sair", "do comando que estava executando.", "", ""}},
      {"Image63", "Panel1", 70, {"Move o desenho, sem sair", "do comando que estava sendo executado.", "", ""}},
      {"Image64", "Panel1", 70, {"Move o desenho, sem", "sair do comando que estava executado.", "", ""}},
      {"Image65", "Panel1", 70, {"Move o desenho, sem", "sair do comando que estava executado.", "", ""}},
      {"Image36", "Panel1", 70,
       {"Abre o Lançamento da Estrutura do", "piso selecionado, se for novo cria os ar-",
        "quivos, se já existir Lê os arquivos.", ""}},
      {"Image35", "Panel1", 70, {"Salva o Lançamento da Estrutura", "deste Piso.", "", ""}},
      {"Image34", "Panel1", 70,
       {"Aciona o modo Ajuda. Leve o mouse", "até o comando, para obter a informação.", "", ""}},
      {"ColorButton1", "Panel1", 70,
       {"Alterna o fundo da Tela entre", "Branco e Preto.                      .", "", ""}},
      {"Image18", "Panel1", 70,
       {"Gerência os Layers e os elementos", "do desenho como ativos, inativos, visível", "e invisível.", ""}},
      {"Image3", "Panel1", 70, {"Redesenha a Tela.", "", "", ""}},
      {"Image2", "Panel1", 70, {"Seleciona o Arquivo Dxf, para o", "lançamento da estrutura do piso ativo.", "", ""}},
      {"Image87", "Panel1", 70, {"Seleciona quais elementos do DXF", "serão lidos para o lançamento.", "", ""}},
      {"Image97", "Panel1", 55,
       {"Manipula o Piso Ativo, Apaga lajes,", "vigas, portas, janelas e pilares.",
        "Copia de um piso para Outro com seleção do", "que quer copiar. (Viga,Pilares,.....)"}},
      {"Image98", "Panel1", 55, {"Limpa o comando que estava Ativo", "", "", ""}},
      {"Image78", "Panel1", 55, {"Captura portas e janelas.", "Inclui, Retira e Altera as Janelas.", "", ""}},
      {"Image76", "Panel1", 55,
       {"Captura as Lajes do Piso.", "Inclui, Retira e Altera os dados das Lajes.", "",
        "Verifica Consistência das vigas."}},
      {"Image88", "Panel1", 55,
       {"Manipula os Vínculos das Vigas.", "Libera  ou Vincula nós de Vigas,", "otimiza o Cálculo das Vigas.", ""}},
      {"Image89", "Panel1", 55,
       {"Checa a consistência dos dados.", "Faz o levantamento de Cargas, e",
        "prepara o Modelo para a fase de Cálculos.", ""}},
      {"Image101", "Panel1", 55,
       {"Vermelho ... Informa que há dados,", "que ainda não foram salvos em Disco.",
        "Verde ... Os dados do Lançamento,", "foram salvos em disco."}},
      // View toolbar.
      {"Image75", "Panel3", 55,
       {"Traça uma Linha Auxiliar indicando", "a direção da Viga. Ao ser selecionado solici-",
        "ta dois pontos em Pilares, podendo ser num", "mesmo pilar"}},
      {"Image42", "Panel3", 55, {"Cria Linhas Auxiliares, Horizontais,", "Verticais e ou Inclinadas.", "", ""}},
      {"Image72", "Panel3", 55,
       {"Indica que a parte central da viga", "não terá  mudança de direção, isto é será uma",
        "linha reta, podendo terminar em Arco.", ""}},
      {"Image71", "Panel3", 55,
       {"Permite utilizar um pilar como re-", "ferência de fim de um tramo da viga.",
        "O ponto será perpendicular ao Pilar", "Selecionado."}},
      {"Image74", "Panel3", 55,
       {"Permite utilizar um ponto como re-", "ferência de fim de um tramo da viga.",
        "O ponto na Viga será perpendicular", "ao ponto selecionado"}},
      {"Image73", "Panel3", 55,
       {"Indica que a parte central da viga", "terá mudanças de direção, será levado em",
        "conta a torção. Poderá terminar em Arco.", ""}},
      {"Image17", "Panel3", 55,
       {"Coloca o desenho em uma Escala.", "Será solicitado 2 pontos e o seu tamanho em",
        "metros. Será util para os casos onde a Esca-", "la não for indicada no desenho."}},
      {"Image7", "Panel3", 55, {"Desenha cada Layer com uma cor di-", "ferente.", "", ""}},
      {"Image6", "Panel3", 55, {"Aumenta o passo para os comandos", "de movimento e Zoom do desenho.", "", ""}},
      {"Image5", "Panel3", 55, {"Diminui o passo para os comandos", "de movimento e Zoom dos desenhos.", "", ""}},
      {"Image4", "Panel3", 55,
       {"Termina os comandos de Move,", " Zoom , voltando a imagem do mouse a", " Imagem de um Ponteiro.", ""}},
      {"ilBt9", "Panel3", 55, {"Aproxima o desenho na Tela, Aumen-", "ta o tamanho dos elementos.", "", ""}},
      {"ilBt10", "Panel3", 55, {"Afasta o desenho na Tela, Diminui o", "tamanho dos elementos.", "", ""}},
      {"ilBt46", "Panel3", 55, {"Vola o desenho ao Padrão Inicial", "", "", ""}},
      {"ilBt45", "Panel3", 70,
       {"Move o desenho na Tela. De um Click", "em uma posição do desenho, mova o mouse,",
        "para esquerda, direita, cima ou baixo.", ""}},
      {"ilBt44", "Panel3", 70,
       {"Selecione uma posição no Desenho e", "acione o botão esquerdo do mouse, para",
        "aumentar o desenho. O ponto selecionado", "ficará no centro da Tela."}},
      {"Button5", "Panel3", 70,
       {"Selecione uma posição no Desenho e", "acione o botão esquerdo do mouse, para",
        "diminuir o desenho. O ponto selecionado", "ficará no centro da Tela."}},
      {"ilBt47", "Panel3", 70, {"Selecione uma janela no Desenho", "para visualizar.", "", ""}},
      // Layer panel.
      {"Image55", "Panel5", 90, {"Torna todos os Layers visíveis.", "", "", ""}},
      {"Image56", "Panel5", 90, {"Torna todos os Layers invisíveis.", "", "", ""}},
      {"Image19", "Panel5", 90, {"Torna este Layer invisível", "", "", ""}},
      {"Image53", "Panel5", 90, {"Torna todos os Layers ativos,", "desbloqueados.", "", ""}},
      {"Image54", "Panel5", 90, {"Torna todos os Layers inativos,", "bloqueados.", "", ""}},
      {"Image24", "Panel5", 90, {"Torna este Layer visível.", "", "", ""}},
      {"Image25", "Panel5", 90, {"Torna este Layer visível.", "", "", ""}},
      {"Image48", "Panel5", 90, {"Desbloqueia este Layer.", "", "", ""}},
      {"Image47", "Panel5", 90, {"Bloqueia este Layer.", "", "", ""}},
      // Column and beam panels.
      {"Image9", "Panel4", 70,
       {"Pilar vertical, tendo como ponto", "de fixação o ponto esq. superior em",
        " vermelho. Para alterar click no desenho.", ""}},
      {"Image13", "Panel4", 70,
       {"Pilar horizontal como pon-", "to de fixação o ponto esq. superior em",
        " vermelho. Para alterar click no desenho.", ""}},
      {"Image37", "Panel4", 70,
       {"Pilar circular como pont0 de", "fixação o centro do pilar, em vermelho", " Para alterar click no desenho.",
        ""}},
      {"tviga1", "Panel12", 70,
       {"Viga com ponto fixo a esquerda", ", em vermelho. Para alterar click no de-", "senho", ""}},
  };
  return t;
}

// The name must match exactly, upper and lower case included: "image8" finds nothing although
// "Image8" has a row. The panel is not compared, so a control name has to be unique in the whole
// table; if a second row used the same name, the first would win.
const DicaCampo* dicaDe(std::string_view controle) {
  // The loop variable has to be a reference, because the address of the row itself is returned; a
  // copy would be gone after the return.
  for (const auto& d : tabelaDicas())
    if (controle == d.controle) return &d;
  // An unknown or empty name ends here, so callers must test the result before using the row.
  return nullptr;
}

// With left 100, top 40 and an offset of 70 the panel goes to (170, 30). Nothing is clamped: a
// control at top 4 gives -6. The result is in the same coordinates as the position passed in, so a
// caller that places the panel in another parent has to convert it.
PosicaoDica posicaoDica(int32_t left, int32_t top, const DicaCampo& d) { return {left + d.deslocamento, top - 10}; }

// Builds the path below the base directory, in ajuda/estrutura, without testing here that the page
// exists.
std::filesystem::path paginaAjuda(int32_t tipochamada) {
  // Only mode 10 selects the architecture page; 0, negative and unknown modes get the layout page,
  // so there is no error case.
  const char* pagina = tipochamada == 10 ? "Arquitetura.htm" : "lancamento.htm";
  return vz::resolve(vz::baseDir(), {"ajuda", "estrutura", pagina});
}

// The list has exactly one element, the whole path, without added quotes even when the path
// contains spaces.
std::vector<std::string> argumentosAjuda(int32_t tipochamada) { return {paginaAjuda(tipochamada).string()}; }

}  // namespace plantor
