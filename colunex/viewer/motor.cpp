/*
 * Loads the active project for the viewer, lists the drawings its folder holds, loads one of them
 * into a model, and paints either that model or the floor plan on a canvas. Project data comes
 * first: the floor and repeat tables it fills drive the mapping between building levels and floors
 * and the file names tried for the list. Loading a drawing empties the model, fills it and sets
 * the window of the UniversoPixel that later turns model units into pixels. Both painters read the
 * data without changing it, and stop after the background when that window has no positive scale.
 */
#include "colunex/viewer/motor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "shared/encoding.h"
#include "shared/palette.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

// Fills p from the active project's header and returns the first problem met, or an empty text.
// When the active project cannot be read, the code already in p is kept and still loaded, so a
// message can come back together with usable data. The exits for a bad code or a missing header
// set Numero_de_Pisos to 0.
std::string LeProjetoVisor(ProjetoVisor& p, int32_t pisoAtivo) {
  std::string msg;
  p.PisoAtivodes = pisoAtivo;
  if (auto o = lerObraAtiva(kMaxProjectCode)) p.ObraEmUsodes = *o;
  else msg = "Falta o arquivo da obra ativa (ObraAtiva.par).";
  if (!isSafeProjectCode(p.ObraEmUsodes)) {
    p.Numero_de_Pisos = 0;
    return msg.empty() ? "Código de obra inválido: \"" + p.ObraEmUsodes + "\"." : msg;
  }
  // The column program reads line 4 with the width 49.
  auto cab = lerCabecalhoObra(caminhoCabecalho(p.ObraEmUsodes), 49);
  if (!cab) {
    p.Numero_de_Pisos = 0;
    if (msg.empty()) msg = "Falta o cabeçalho da obra " + p.ObraEmUsodes + ".";
    return msg;
  }
  p.dados = {cab->DescObra, cab->Proprietario, cab->Endereco};
  p.NumeroDePisosdes = std::clamp(cab->NumeroDePisos, 0, kMaxPisos);
  // The upper limit goes first and the lower one last, so a project with zero floors still ends
  // with active floor 1, a valid index into the tables that count from 1.
  if (p.PisoAtivodes > p.NumeroDePisosdes) p.PisoAtivodes = p.NumeroDePisosdes;
  if (p.PisoAtivodes < 1) p.PisoAtivodes = 1;
  // The whole table is copied, not just the floors in use, so nothing from a previously loaded
  // project stays behind.
  for (int i = 1; i <= kMaxPisos; ++i) {
    p.NomePisosdes[std::size_t(i)] = cab->NomePisos[std::size_t(i)].substr(0, 10);
    p.QtdRepetedes[std::size_t(i)] = cab->QtdRepete[std::size_t(i)];
  }
  // Numero_de_Pisos counts building levels, with each floor taken as often as it repeats;
  // NumeroDePisosdes counts distinct floors. Repeats of 1, 3, 2 and 1 give 4 floors and 7 levels.
  // Negative repeats count as zero.
  int32_t n = 0;
  for (int i = 1; i <= p.NumeroDePisosdes; ++i) n += std::max(0, p.QtdRepetedes[std::size_t(i)]);
  p.Numero_de_Pisos = n;
  return msg;
}

// Walks the floors between the first and the last, giving each a run of levels as long as its
// repeat count. With repeats 1, 3, 2, 1, level 0 is floor 1, levels 1 to 3 are floor 2, levels 4
// and 5 are floor 3, and level 6 or above is floor 4. A middle floor with no repeats is never
// returned.
int32_t PisoDoNivel(const ProjetoVisor& p, int32_t nivel) {
  if (nivel <= 0) return 1;
  int32_t inicio = 1;
  for (int32_t f = 2; f <= p.NumeroDePisosdes - 1; ++f) {
    const int32_t q = std::max(0, p.QtdRepetedes[std::size_t(f)]);
    if (nivel >= inicio && nivel < inicio + q) return f;
    inicio += q;
  }
  return std::max(1, p.NumeroDePisosdes);
}

// Gives the lowest level of a floor, the counterpart of PisoDoNivel. With repeats 1, 3, 2, 1,
// floor 3 starts at 1 + 3 = 4 and floor 4 at 1 + 3 + 2 = 6. The result is capped at the last
// level, and the outer max keeps it at 0 when there are no levels.
int32_t NivelDoPiso(const ProjetoVisor& p, int32_t piso) {
  if (piso <= 1) return 0;
  int32_t nivel = 1;
  for (int32_t f = 2; f < piso && f <= p.NumeroDePisosdes - 1; ++f) nivel += std::max(0, p.QtdRepetedes[std::size_t(f)]);
  return std::max(0, std::min(nivel, p.Numero_de_Pisos - 1));
}

// Only the sign of passo matters: a positive value goes up one level, zero or a negative one goes
// down. Going up stops at Numero_de_Pisos - 1 and going down stops at 0.
int32_t PassoNivel(int32_t nivel, int passo, int32_t Numero_de_Pisos) {
  if (passo > 0) return std::max(0, std::min(nivel + 1, Numero_de_Pisos - 1));
  return std::max(0, nivel - 1);
}

// The level follows the project code directly: project "AB", level 3, column 7 gives "AB3P.7".
// ListaDesenhos builds its column element names here too, so both stay the same.
std::string ArquivoDesenhoPilar(const std::string& obra, int32_t nivel, int32_t pilar) {
  return cformat("%s%dP.%d", obra.c_str(), int(nivel), int(pilar));
}

namespace {

std::string minusculas(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which accented bytes can
  // be where char is signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names in the project folder, without regard to case: one listing for a
// whole list instead of one look-up per candidate.
std::set<std::string> nomesDaPasta(const std::string& obra) {
  std::set<std::string> s;
  std::error_code ec;
  // The error_code forms keep file system errors from throwing. A folder that cannot be opened
  // yields an empty set, and so an empty drawing list.
  for (fs::directory_iterator it(obraDir(obra), ec), fim; !ec && it != fim; it.increment(ec))
    if (it->is_regular_file(ec)) s.insert(minusculas(it->path().filename().string()));
  return s;
}

}  // namespace

// Builds every file name the chosen type could have and keeps those present in the project folder.
// The list therefore follows the order of the patterns and numbers, not that of the folder. An
// unsafe project code returns an empty list before any path is made from it.
std::vector<ItemDesenho> ListaDesenhos(TipoDesenho tipo, bool elementos, const ProjetoVisor& p, int32_t nivelPilar) {
  std::vector<ItemDesenho> out;
  if (!isSafeProjectCode(p.ObraEmUsodes)) return out;
  const std::set<std::string> nomes = nomesDaPasta(p.ObraEmUsodes);
  const char* o = p.ObraEmUsodes.c_str();
  const int32_t f = p.PisoAtivodes;
  // Floor names are held in code page 1252 and the titles are UTF-8, hence the conversion. A floor
  // outside 1 to kMaxPisos gives an empty name instead of an index past the table.
  const std::string nomePiso =
      cp1252ToUtf8(f >= 1 && f <= kMaxPisos ? p.NomePisosdes[std::size_t(f)] : std::string());
  const char* np = nomePiso.c_str();
  auto candidato = [&](const std::string& arquivo, const std::string& titulo) {
    if (nomes.count(minusculas(arquivo))) out.push_back({titulo, arquivo});
  };
  switch (tipo) {
    case TipoDesenho::Lajes:
      if (elementos) {
        // Each file pattern takes the project code and then the floor: "AB" on floor 2 makes
        // "ABDLC.2" from the first row. The title pattern takes the floor name alone.
        const struct {
          const char* arq;
          const char* tit;
        } t[] = {{"%sDLC.%d", "Armadura positiva laje Mista Piso %s"},
                 {"%sDLV.%d", "Armadura Positiva lajes Piso  %s"},
                 {"%sDLB.%d", "Armadura nos Bordos lajes Piso  %s"},
                 {"%sDLD.%d", "Armadura Distribuição laje Mista Piso  %s"},
                 {"%sPF0.%d", "Formas Piso  %s"},
                 {"%sPF1.%d", "Formas. Piso  %s"},
                 {"%sPFx.%d", "Corte Horizontal Piso %s"},
                 {"%sPFy.%d", "Corte Vertical Piso %s"},
                 {"%sPFz.%d", "Detalhe Laje Mista Piso %s"}};
        for (const auto& r : t) candidato(cformat(r.arq, o, int(f)), cformat(r.tit, np));
      } else {
        for (int i = 1; i <= kNumaxDesenhos; ++i)
          candidato(cformat("%sL%d.%d", o, int(f), i), cformat("Pranchas %d de Lajes Piso %s", i, np));
      }
      break;
    case TipoDesenho::Vigas:
      for (int i = 1; i <= kNumaxDesenhos; ++i) {
        if (elementos) candidato(cformat("%s%dD.%d", o, int(f), i), cformat("Viga %d Piso %s", i, np));
        else candidato(cformat("%sV%d.%d", o, int(f), i), cformat("Prancha %d de Vigas Piso %s", i, np));
      }
      break;
    case TipoDesenho::Fundacoes:
      for (int i = 1; i <= kNumaxDesenhos; ++i) {
        // Foundation file names carry no floor number, so the same files are listed whatever floor
        // is active; just the title changes with it.
        if (elementos) candidato(cformat("%sDS.%d", o, i), cformat("Fundação do Pilar %d Piso %s", i, np));
        else candidato(cformat("%sS.%d", o, i), cformat("Prancha %d de Fundações Piso %s", i, np));
      }
      break;
    case TipoDesenho::Pilares:
      for (int i = 1; i <= kNumaxDesenhos; ++i) {
        // Column files go by building level (nivelPilar), while the title shows the name of floor
        // PisoAtivodes. The caller has to keep the two in step, for which PisoDoNivel and
        // NivelDoPiso serve.
        if (elementos) candidato(ArquivoDesenhoPilar(p.ObraEmUsodes, nivelPilar, i), cformat("Pilar %d Piso %s", i, np));
        else candidato(cformat("%sP%d.%d", o, int(nivelPilar), i), cformat("Prancha %d de Pilares Piso %s", i, np));
      }
      break;
  }
  return out;
}

// Takes the second line of tbmodelo.txt up to its first dot, at most 49 bytes: "A1.dxf" gives
// "A1". An empty result means the project has no template, which is also the answer for an unsafe
// code, an absent file or one with fewer than two lines.
std::string ModeloDaObra(const std::string& obra) {
  if (!isSafeProjectCode(obra)) return {};
  auto r = TextReader::open(obraFile(obra, "tbmodelo.txt"));
  if (!r) return {};
  std::string s;
  if (!r->readLine(s) || !r->readLine(s)) return {};
  s = s.substr(0, s.find('.'));
  if (s.size() > 49) s.resize(49);
  return s;
}

// Checks the names, reads the drawing with the reader for its kind and sets the window u1 to its
// extents. The model is emptied before the checks, so a refused or absent drawing leaves nothing
// of the previous one to be painted. lido and mensagem are independent: a drawing read in part can
// set both.
ResultadoMostra CarregaDesenho(const std::string& obra, const std::string& arquivo, bool elemento,
                               const DadosObraDesenho& dados, EstadoLeitor& st, ModeloDesenho& m,
                               UniversoPixel& u1, const ConfigDxf& cfg) {
  ResultadoMostra res;
  m.limpa();
  m.elemento = elemento;
  if (!isSafeProjectCode(obra) || !isPlainName(arquivo)) {
    res.mensagem = "Nome de desenho inválido: " + arquivo;
    return res;
  }
  const fs::path caminho = obraFile(obra, arquivo);
  std::error_code ec;
  if (!fs::is_regular_file(caminho, ec)) {
    res.mensagem = "Desenho " + arquivo + " não encontrado na pasta da obra.";
    return res;
  }
  ResultadoLeitura r;
  if (elemento) {
    // An empty path tells the element reader that there is no plan file to take a scale from.
    fs::path plano = obraFile(obra, obra + ".PLA");
    if (!fs::is_regular_file(plano, ec)) plano.clear();
    r = LeDesenhoElemento(caminho, plano, st, m, u1.multiplicador);
    // Without positive extents the window of the previous drawing stays, as a window of no size
    // could not be scaled.
    if (m.Limitexdes1 > 0 && m.Limiteydes1 > 0) u1.SetUniverso(0, 0, m.Limitexdes1, m.Limiteydes1);
  } else {
    const std::string modelo = ModeloDaObra(obra);
    r = LeDesenhoPrancha(caminho, !modelo.empty(), dados, m, u1.multiplicador);
    // Sheets get a margin of 300 below and to the left and 2500 beyond the extents: a limit of
    // 10000 gives a window from -300 to 12500. The sums are in double, so a limit near the int
    // maximum does not overflow.
    if (m.Limitexdes1 + 2500.0 > -300 && m.Limiteydes1 + 2500.0 > -300)
      u1.SetUniverso(-300, -300, m.Limitexdes1 + 2500.0, m.Limiteydes1 + 2500.0);
    // The template's lines and texts go into the edit tables for the screen.
    if (!modelo.empty()) {
      TabelasDxf t;
      t.modelo = resolve(baseDir(), {"modelos", modelo + ".dxf"});
      t.tbmodelo = obraFile(obra, "tbmodelo.txt");
      // The suffix is joined to the full file name without a separator: a sheet "ABL2.1" has its
      // keys in "ABL2.1selo" and "ABL2.1ferro", in the same folder.
      t.chavesSelo = caminho.string() + "selo";
      t.chavesFerro = caminho.string() + "ferro";
      EscritorDxf w(cfg, VersaoDxf::V2013, false);
      EntidadesDoModelo(t, w, m);
    }
  }
  res.lido = r.existe;
  res.mensagem = r.mensagem;
  return res;
}

namespace {

// A text of the model on the screen: the writer chooses its font and colour,
// the anchor is moved 2 units off its line for drawing only.
void textoNaTela(Canvas& c, const UniversoPixel& u, EscritorDxf& w, const TextoModelo& t, bool modelo,
                 bool elemento) {
  // The coordinates are widened to 64 bits so that the tenfold template scale and the 2 unit shift
  // below cannot overflow.
  int64_t x = t.p.x, y = t.p.y;
  if (modelo) {
    w.EscreveTestoModelo(x, y, t.p.tipo, 2, double(t.p.orientacao), t.p.tamanho, t.texto);
    x *= 10;
    y *= 10;
  } else {
    if (t.p.orientacao == 0) y += 2;
    else x -= 2;
    w.EscreveTesto(x, y, t.p.tipo, t.fonte, double(t.p.orientacao), t.p.tamanho, t.texto);
  }
  const double s = TamanhoFonteDesenho(u.Ux, elemento && !modelo);
  // Font, colour, angle and text are read back from the writer, so one of the two write calls
  // above must come first; otherwise the values of the previous text would be used.
  c.state().fontFamily = w.FonteImprimir.empty() ? std::string("Arial") : w.FonteImprimir;
  c.setFont(float(s), false);
  c.setFill(corDaTabela(w.CorDoFonte));
  const double X = u.Xuniv(double(x)), Y = u.Yuniv(double(y));
  // The box stands on the anchor and grows up and to the right: with s = 12 it is 17 pixels high
  // and 410 wide. The width is a generous fixed allowance, not a measure of the text.
  const RectF caixa{X, Y - 5 - s, X + 30 * s + 50, Y};
  if (w.AnguloTexto > 0) {
    // DXF angles turn counter-clockwise; the canvas turns clockwise.
    c.setMatrix(Matrix::rotation(-double(w.AnguloTexto), {X, Y}));
    c.fillText(caixa, w.TextoAImprimir, false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    c.resetMatrix();
  } else {
    c.fillText(caixa, w.TextoAImprimir, false, 1.0f, TextAlign::Leading, TextAlign::Leading);
  }
}

}  // namespace

// Paints the background, then the template, lines, texts and circles, so later groups lie over
// earlier ones. A DXF writer is run alongside to choose pens and fonts, which gives the screen the
// same choices as the export.
void DesenhaModeloNaTela(Canvas& c, const UniversoPixel& u, const ModeloDesenho& m, const ConfigDxf& cfg,
                         int32_t corfundodes) {
  c.beginScene();
  const Argb fundo = corfundodes == 0 ? 0xFF000000u : 0xFFFFFFFFu;
  c.clear(fundo);
  c.setStroke(0xFF000000u, 1.0f);
  c.setFill(fundo);
  const RectF tudo{0, 0, double(c.width()), double(c.height())};
  c.fillRect(tudo);
  c.drawRect(tudo);
  // Without a positive scale no coordinate can be converted; the scene is still closed, so the
  // canvas shows a blank background.
  if (u.Ux <= 0 || u.Uy <= 0) {
    c.endScene();
    return;
  }
  EscritorDxf w(cfg, VersaoDxf::V2013, false);
  // Uses the pen the writer holds at that moment, so the matching writer call must come just
  // before it. A thickness below 1 is raised to 1 pixel to keep the line visible.
  auto linha = [&](double x1, double y1, double x2, double y2) {
    c.setStroke(corDaTabela(w.CorDoTraco), float(std::max(1, w.EspessuraTraco)));
    c.drawLine({double(u.Xuniv(x1)), double(u.Yuniv(y1))}, {double(u.Xuniv(x2)), double(u.Yuniv(y2))});
  };
  if (!m.elemento) {
    for (const auto& l : m.EditRetas.itens) {
      w.DesenhaLinhaModelo(l.x1, l.y1, l.x2, l.y2, l.pena);
      linha(10.0 * l.x1, 10.0 * l.y1, 10.0 * l.x2, 10.0 * l.y2);
    }
    for (const auto& t : m.EditTextos.itens) textoNaTela(c, u, w, t, true, false);
  }
  for (const auto& l : m.Retas.itens) {
    // Element lines keep their pen in pena and sheet lines in penaf, whose fraction is dropped.
    w.DesenhaLinha(l.x1, l.y1, l.x2, l.y2, m.elemento ? l.pena : int32_t(l.penaf));
    linha(l.x1, l.y1, l.x2, l.y2);
  }
  for (const auto& t : m.Textos.itens) textoNaTela(c, u, w, t, false, m.elemento);
  for (const auto& k : m.Circulos.itens) {
    // Adding half the difference in 64 bits avoids the overflow that summing two large coordinates
    // could cause. The radius comes from the height alone: y from 10 to 50 gives centre 30 and
    // radius 20.
    const int64_t cx = int64_t(k.x1) + (int64_t(k.x2) - k.x1) / 2;
    const int64_t cy = int64_t(k.y1) + (int64_t(k.y2) - k.y1) / 2;
    const int64_t r = std::llabs(int64_t(k.y2) - k.y1) / 2;
    w.DesenhaCirculo(cx, cy, r, k.pena);
    c.setStroke(corDaTabela(w.CorDoTraco), float(std::max(1, w.EspessuraTraco)));
    RectF caixa;
    // An element circle fills its stored box and may come out as an ellipse. A sheet circle is
    // rebuilt from centre and radius: a box with x 0 to 100 and y 10 to 50 is drawn from x 30 to
    // 70.
    if (m.elemento)
      caixa = {double(u.Xuniv(k.x1)), double(u.Yuniv(k.y1)), double(u.Xuniv(k.x2)), double(u.Yuniv(k.y2))};
    else
      caixa = {double(u.Xuniv(double(cx - r))), double(u.Yuniv(double(cy - r))), double(u.Xuniv(double(cx + r))),
               double(u.Yuniv(double(cy + r)))};
    // The box of the model has y up: normalise it for the canvas.
    if (caixa.left > caixa.right) std::swap(caixa.left, caixa.right);
    if (caixa.top > caixa.bottom) std::swap(caixa.top, caixa.bottom);
    c.drawEllipse(caixa);
  }
  c.endScene();
}

// Gives the shift of a column section from its node. The stored DeltaX and DeltaY hold unless the
// node carries a mark, 99900 or 99910, in Auxiliar for x or in LarguraApoio for y; then the shift
// that brings the section to a wall face replaces them, provided an alignment flag is set for that
// direction.
void AlinhamentoDeFace(const PisoViewer& p, const TPontoCalculo& no, const TPilarCalculo& r, int32_t& dx,
                       int32_t& dy) {
  dx = r.DeltaX;
  dy = r.DeltaY;
  const float f1 = no.Auxiliar, f2 = no.LarguraApoio;
  const bool marca1 = f1 == 99900.0f || f1 == 99910.0f, marca2 = f2 == 99900.0f || f2 == 99910.0f;
  if (!marca1 && !marca2) return;
  // A pair of flags both set counts as unset.
  int32_t a1 = r.Alinha[0], a2 = r.Alinha[1], a3 = r.Alinha[2], a4 = r.Alinha[3];
  if (a1 == 1 && a2 == 1) a1 = a2 = 0;
  if (a3 == 1 && a4 == 1) a3 = a4 = 0;
  bool vertical = false;
  double largura = 0;
  const int32_t b = r.BarraReferencia;
  // Bar and node numbers count from 1 and may point nowhere. Without a usable reference bar the
  // wall is taken as horizontal and its thickness as unknown, which leads to the default of 12
  // below.
  if (b >= 1 && std::size_t(b) <= p.Barrasdes.size()) {
    const TBarraCalculo& br = p.Barrasdes[std::size_t(b) - 1];
    const int32_t i = br.PontoInicial, f = br.PontoFinal;
    if (i >= 1 && f >= 1 && std::size_t(i) <= p.Pontosdes.size() && std::size_t(f) <= p.Pontosdes.size())
      vertical = p.Pontosdes[std::size_t(i) - 1].x == p.Pontosdes[std::size_t(f) - 1].x;
    largura = br.EspessuraParede;
  }
  if (marca1) {
    // Half the section less half the wall, times 10 for plan units. With a horizontal bar, h = 40
    // and a wall of 15, mark 99900 gives (20 - 7.5) * 10 = 125; mark 99910 ignores the wall and
    // uses 12, giving 140. Flag a3 shifts to positive x and a4 to negative x.
    const double meia = vertical ? r.bw / 2.0 : r.h / 2.0;
    const double w = largura > 0 && f1 != 99910.0f ? largura : 12.0;
    if (a3 == 1) dx = int32_t(std::trunc((meia - w / 2) * 10));
    if (a4 == 1) dx = int32_t(std::trunc((meia - w / 2) * -10));
  }
  if (marca2) {
    // For y the two section sides swap roles, and the first flag of the pair gives the negative
    // shift, the reverse of x.
    const double meia = vertical ? r.h / 2.0 : r.bw / 2.0;
    const double w = largura > 0 && f2 != 99910.0f ? largura : 12.0;
    if (a1 == 1) dy = int32_t(std::trunc((meia - w / 2) * -10));
    if (a2 == 1) dy = int32_t(std::trunc((meia - w / 2) * 10));
  }
}

// Paints the floor plan in layers: axes, bars and beams, openings, nodes, slab marks and
// architecture, the later ones over the earlier. A view with no floor or no display settings falls
// back to empty defaults, so null pointers are accepted here.
void DesenhaPlanta(Canvas& c, const UniversoPixel& u, const VistaPlanta& v) {
  static const PisoViewer vazio;
  static const ExibicaoPlanta exibPadrao;
  const PisoViewer& p = v.piso ? *v.piso : vazio;
  const ExibicaoPlanta& x = v.exib ? *v.exib : exibPadrao;
  c.beginScene();
  const Argb fundo = x.corfundodes == 0 ? 0xFF000000u : 0xFFFFFFFFu;
  c.clear(fundo);
  c.setStroke(0xFF000000u, 1.0f);
  c.setFill(fundo);
  const RectF tudo{0, 0, double(c.width()), double(c.height())};
  c.fillRect(tudo);
  c.drawRect(tudo);
  if (u.Ux <= 0 || u.Uy <= 0) {
    c.endScene();
    return;
  }
  const double s = TamanhoRotuloPlanta(u.Ux);
  c.state().fontFamily = "Arial";
  c.setFont(float(s), false);
  auto px = [&](double wx) { return double(u.Xuniv(wx)); };
  auto py = [&](double wy) { return double(u.Yuniv(wy)); };
  // Y is the bottom of the text box, whose top lies 5 + s above it. The last parameter sets the
  // box width in multiples of the font size.
  auto rotulo = [&](double X, double Y, const std::string& t, Argb cor, double n = 30) {
    if (t.empty()) return;
    c.setFill(cor);
    c.fillText({std::floor(X), std::floor(Y - 5 - s), X + n * s + 50, Y}, t, false, 1.0f, TextAlign::Leading,
               TextAlign::Leading);
  };
  auto linha = [&](double x1, double y1, double x2, double y2) {
    c.drawLine({px(x1), py(y1)}, {px(x2), py(y2)});
  };

  // Reference axes.
  if (x.mostralinauxdes == 1) {
    const Argb cor = corDaTabela(x.corlinauxdes);
    for (int i = 1; i <= kMaxEixos; ++i) {
      c.setStroke(cor, 1.0f, Dash::DashDot);
      // An axis position of zero or less means the slot is unused; the number in the label stays
      // that of the slot.
      const int32_t yl = x.yl[std::size_t(i)], xl = x.xl[std::size_t(i)];
      if (yl > 0) c.drawLine({0, py(yl)}, {u.xcliente + u.R_max, py(yl)});
      if (xl > 0) c.drawLine({px(xl), 0}, {px(xl), u.ycliente + u.R_may});
      if (yl > 0) rotulo(10, py(yl), cformat("L%d", i), cor, 4);
      // Below the top edge, so the label stays inside the image.
      if (xl > 0) rotulo(px(xl), 10 + 5 + s, cformat("L%d", i), cor, 4);
    }
  }

  // Bars and beams.
  const ChavesRotulo chaves{x.mostranomebarrades == 1, x.mostranomebordodes == 1, x.mostranomevigades == 1};
  auto no = [&](int32_t n) -> const TPontoCalculo* {
    return n >= 1 && std::size_t(n) <= p.Pontosdes.size() ? &p.Pontosdes[std::size_t(n) - 1] : nullptr;
  };
  for (std::size_t i = 0; i < p.Barrasdes.size(); ++i) {
    const TBarraCalculo& b = p.Barrasdes[i];
    const TPontoCalculo *a = no(b.PontoInicial), *z = no(b.PontoFinal);
    // A bar whose end nodes are not in the table is skipped whole, label included.
    if (!a || !z) continue;
    const int64_t x1 = a->x, y1 = a->y, x2 = z->x, y2 = z->y;
    if (chaves.barras || chaves.bordos || chaves.vigas) {
      double ax, ay;
      if (x1 == x2) ax = double(x1) + 4 * u.Ux, ay = double(y1 + (y2 - y1) / 2);
      else if (y1 == y2) ax = double(x1 + (x2 - x1) / 2), ay = double(y1) - 2 * u.Uy;
      else ax = double(x1 + (x2 - x1) / 2) + 5 * u.Ux, ay = double(y1 + (y2 - y1) / 2) + 5 * u.Uy;
      // Adding 4 + s makes the label hang below its anchor: with the anchor at 200 and s = 10 the
      // box runs from 199 to 214.
      rotulo(px(ax), py(ay) + 4 + s, RotuloBarra(b, int32_t(i) + 1, chaves), corDaTabela(0));
    }
    const float larg = b.TipoParede > 0 ? 4.0f : 1.0f;
    // With bar labels off the bar is still drawn, in the background colour, so it covers the axes
    // beneath it. A beam is then painted over it at the same width.
    c.setStroke(chaves.barras ? corDaTabela(x.corbrdes) : fundo, larg);
    linha(double(x1), double(y1), double(x2), double(y2));
    if (b.IndiceViga != 0) {
      c.setStroke(corDaTabela(b.NumeroViga == 99999 ? 14 - x.corvgdes : x.corvgdes), larg);
      linha(double(x1), double(y1), double(x2), double(y2));
    }
  }

  // Doors and windows.
  for (std::size_t j = 0; j < p.PortaJanelasdes.size(); ++j) {
    const TPortaJanelaPJ& o = p.PortaJanelasdes[j];
    // Unused entries are skipped but still counted, so the numbers in the labels remain positions
    // in the table.
    if (o.x1 == 0 || o.tipo < 0) continue;
    const Argb cor = corDaTabela(x.corpjdes);
    if (x.mostranomepjdes == 1) {
      const double ax = o.x1 == o.x2 ? o.x1 + 7 * u.Ux : double(o.x1);
      const double ay = o.x1 == o.x2 ? double(o.y1) : o.y1 - 4 * u.Uy;
      rotulo(px(ax), py(ay) - s, cformat(o.tipo == 0 ? "P%d" : "J%d", int(j) + 1), cor);
    }
    c.setStroke(cor, 4.0f);
    linha(o.x1, o.y1, o.x2, o.y2);
    // A window gets a thinner line in colour 15 over its 4 pixel line, leaving a 1 pixel edge of
    // the opening's colour on each side.
    if (o.tipo > 0) {
      c.setStroke(corDaTabela(15), 2.0f);
      linha(o.x1, o.y1, o.x2, o.y2);
    }
  }

  // Nodes: column sections, labels, markers.
  static constexpr int kContorno[12] = {1, 11, 12, 2, 5, 6, 4, 8, 7, 3, 10, 9};
  for (std::size_t k = 0; k < p.Pontosdes.size(); ++k) {
    const int32_t n = int32_t(k) + 1;
    const TPontoCalculo& pt = p.Pontosdes[k];
    if (pt.x < 0) continue;
    const TPilarCalculo& r = p.pilarDoNo(n);
    // The selected node takes the complementary table colour: with corpilardes 4 it is drawn in
    // 11.
    const int32_t ci = n == v.NumeroPontoSel ? 15 - x.corpilardes : x.corpilardes;
    const Argb cor = corDaTabela(ci);
    const bool pilar = pt.TipoNo == 0 || pt.TipoNo == 1;
    if (x.mostrapilardes == 1 && pilar && r.Detalhado != 990) {
      int32_t dx = 0, dy = 0;
      AlinhamentoDeFace(p, pt, r, dx, dy);
      // The twelve segments P11-P12, P9-P10, ... P3-P10 close one outline:
      // drawn as one polygon, with its corners joined.
      c.setStroke(cor, 8.0f);
      std::vector<PointF> contorno;
      contorno.reserve(12);
      for (int k : kContorno) {
        // The outline order lists vertices from 1, hence the - 1. The alignment shift is added in
        // plan units, before the conversion to pixels.
        const TVerticeSecao& a = r.Vertice[k - 1];
        contorno.push_back({px(double(pt.x) + dx + a.x), py(double(pt.y) + dy + a.y)});
      }
      c.drawPolygon(contorno);
    }
    const double X = px(pt.x), Y = py(pt.y);
    if ((x.mostranomepontodes == 1 || x.mostrapilardes == 1) && pt.x > 0) {
      std::string t;
      if (pilar) {
        if (x.mostranomepontodes == 1) t = cformat("P%d(%d)", int(n), int(pt.NumeroPilar));
        else t = cformat("P%d", int(pt.NumeroPilar));
      } else if (x.mostranomepontodes == 1) {
        t = cformat("P%d", int(n));
      }
      rotulo(X + 9, Y - 1, t, cor);
    }
    // With columns shown, a node whose Detalhado is not zero gets no marker except on the last
    // floor. The test stands after the outline and the label, so these are drawn either way.
    if (x.mostrapilardes == 1 && r.Detalhado != 0 && !v.ultimoPiso) continue;
    const bool visivel = x.mostranomepontodes == 1;
    switch (pt.TipoNo) {
      case 1:
        c.setStroke(cor, 4.0f);
        c.drawRect({X - 4, Y - 4, X + 4, Y + 4});
        break;
      case 0:
        // With node names off, this marker is painted in the background colour and so hides what
        // lies beneath it; types 2 and 3 do the same, while type 1 keeps its colour.
        c.setStroke(visivel ? cor : fundo, 2.0f);
        c.drawRect({X - 4, Y - 4, X + 4, Y + 4});
        break;
      case 2:
        c.setStroke(visivel ? corDaTabela(x.corptdes) : fundo, 2.0f);
        c.drawRect({X - 2, Y - 2, X + 2, Y + 2});
        break;
      case 3:
        c.setStroke(visivel ? cor : fundo, 2.0f);
        c.drawLine({X - 4, Y + 4}, {X + 4, Y - 4});
        c.drawLine({X - 4, Y - 4}, {X + 4, Y + 4});
        break;
      default: break;
    }
  }

  // Slab marks.
  if (x.mostranomelajedes == 1) {
    const Argb cor = corDaTabela(x.corljdes);
    // Slabs are numbered from 1, so entry 0 is passed over. The label shows the table position and
    // then the slab's own number: "L3[12]".
    for (std::size_t k = 1; k < p.Lajesxydes.size(); ++k) {
      const TLajeXY& l = p.Lajesxydes[k];
      if (l.x <= 0) continue;
      const double X = px(l.x), Y = py(l.y);
      c.setStroke(cor, 4.0f);
      c.drawRect({X - 4, Y - 4, X + 4, Y + 4});
      rotulo(X + 9, Y + 4, cformat("L%d[%d]", int(k), int(l.numero)), cor);
    }
  }

  // Architecture.
  if (x.mostradxfdes == 1) {
    c.setStroke(corDaTabela(7), 1.0f);
    // Coordinates lose their fraction before conversion, so the architecture lies on whole plan
    // units like the other lines.
    for (const TLinhaArquitetura& l : p.DXF)
      linha(std::trunc(double(l.x1)), std::trunc(double(l.y1)), std::trunc(double(l.x2)), std::trunc(double(l.y2)));
  }
  c.endScene();
}

}  // namespace vz::colunex
