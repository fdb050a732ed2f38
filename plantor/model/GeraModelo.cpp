/*
 * Builds the calculation model of one floor from the plan tables, in two passes around an outside
 * slab calculation. Image89Click checks the floor, turns columns, beams and slab corners into
 * nodes and bars held in g_, and commits the files together; a foundation floor ends there.
 * Otherwise aguardando_ is set, and Timer1Timer later reads the slab reactions, spreads them over
 * the beam bars, rebuilds the bars and writes the beam records. Between the passes g_ and the
 * saved floor number and counts tie the second to the first, so the plan tables must not change
 * meanwhile.
 */
#include "plantor/model/GeraModelo.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/LinhasLancamento.h"
#include "plantor/architecture/SalvaPiso.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::plantor {

namespace fs = std::filesystem;

namespace {

// Per axis, the midpoint as the model has always taken it: |a + b| / 2 (plan
// coordinates are positive).
double meio(double a, double b) { return std::fabs(a + b) / 2.0; }

double distancia(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Writes the files of one step together: each whole under a temporary name,
// then all renamed; on failure every file is as it was.
ResultadoSimples confirma(const std::string& obra, int32_t piso,
                          std::vector<std::pair<fs::path, std::string>> arquivos) {
  return confirmarArquivosDoModelo(obra, piso, std::move(arquivos));
}

// Centre and orientation point of a column section: the centre of the
// calculation corners and the midpoint of the shorter side (ties to side
// P1P2) for rectangles and circles; for the outlines of 6, 8 and 12 vertices
// the polygon's centroid and the midpoint of its shortest edge.
void centroEOrientacao(const TPilarPlanta& p, double& cx, double& cy, double& ox, double& oy) {
  // An outline with fewer than 3 corners has no polygon to measure, so it also takes the
  // rectangle's way through the calculation corners.
  if (p.secao == kSecaoRetangulo || p.secao == kSecaoCirculo || p.numerocantos < 3) {
    const double* x = p.xcalculo;
    const double* y = p.ycalculo;
    // Corners 1 and 3 are opposite, so the middle of that diagonal is the centre.
    cx = (x[1] + x[3]) / 2.0;
    cy = (y[1] + y[3]) / 2.0;
    // With P1P2 of 0.40 and P2P3 of 0.20 the point falls in the middle of P2P3. Equal sides fail
    // the strict test and take P1P2.
    if (distancia(x[1], y[1], x[2], y[2]) > distancia(x[2], y[2], x[3], y[3])) {
      ox = (x[2] + x[3]) / 2.0;
      oy = (y[2] + y[3]) / 2.0;
    } else {
      ox = (x[1] + x[2]) / 2.0;
      oy = (y[1] + y[2]) / 2.0;
    }
    return;
  }
  const int32_t n = std::min(p.numerocantos, 12);
  // Area-weighted centroid: a adds up to twice the signed area, so the usual divisor of six areas
  // becomes 3a below. The sign cancels, and the corners may run either way round. For the unit
  // square (0,0), (1,0), (1,1), (0,1), a is 2 and sx is 3, so cx = 3 / 6 = 0.5.
  double a = 0, sx = 0, sy = 0, mx = 0, my = 0;
  // The first side is the shortest until a shorter one is found (n >= 3).
  double menor = distancia(p.xcanto[1], p.ycanto[1], p.xcanto[2], p.ycanto[2]);
  ox = (p.xcanto[1] + p.xcanto[2]) / 2.0;
  oy = (p.ycanto[1] + p.ycanto[2]) / 2.0;
  for (int32_t i = 1; i <= n; ++i) {
    // The last corner joins back to the first, closing the outline.
    const int32_t k = i == n ? 1 : i + 1;
    const double x0 = p.xcanto[i], y0 = p.ycanto[i], x1 = p.xcanto[k], y1 = p.ycanto[k];
    const double c = x0 * y1 - x1 * y0;
    a += c;
    sx += (x0 + x1) * c;
    sy += (y0 + y1) * c;
    mx += x0;
    my += y0;
    const double L = distancia(x0, y0, x1, y1);
    if (L < menor) {
      menor = L;
      ox = (x0 + x1) / 2.0;
      oy = (y0 + y1) / 2.0;
    }
  }
  if (std::fabs(a) > 1e-12) {
    cx = sx / (3.0 * a);
    cy = sy / (3.0 * a);
  } else {
    // An outline without area would divide by zero, so the mean of its corners stands in for the
    // centroid.
    cx = mx / n;
    cy = my / n;
  }
}

// A section code outside 1 to 5 is written to the model as 1.
int32_t tipoSecaoDoPilar(const TPilarPlanta& p) { return p.secao >= 1 && p.secao <= 5 ? p.secao : 1; }

}  // namespace

int32_t NiveisDeCopias(const CabecalhoObra& cab) {
  return niveisDeCopias(std::span<const int32_t>(cab.QtdRepete.data(), cab.QtdRepete.size()),
                        std::min(cab.NumeroDePisos, kMaxPisos));
}

void Button148Click(const std::string& obra, const CabecalhoObra& cab) { reiniciarConsistencia(obra, NiveisDeCopias(cab)); }

std::vector<std::string> GeradorModelo::argumentosPlacor() const { return {std::to_string(piso_), "cad"}; }

void GeradorModelo::critica(const JanelaModelo& j, const std::string& texto) const {
  // Without a message sink the critique is dropped; the caller still refuses.
  if (j.mensagens) j.mensagens->mostra(kTituloCritica, texto);
}

// Guards the indexing of the later steps, which use these counts and bar numbers without testing
// them again. The tables count from 1, so a count must stay below the number of entries.
ResultadoSimples GeradorModelo::verificaPiso(const PlantorState& st) const {
  if (st.NumeroDePilaresDxf < 0 || st.NumeroDePilaresDxf >= kEntradasDXFpilar || st.NumeroDeVigas < 0 ||
      st.NumeroDeVigas >= kEntradasVigas || st.NumeroBarrasViga < 0 || st.NumeroBarrasViga >= kEntradasBarrasDaViga ||
      st.NumeroDeLajes < 0 || st.NumeroDeLajes >= kEntradasLAJES || st.numerodadosptexpande < 0 ||
      st.numerodadosptexpande >= kEntradasPtExpande)
    return falhou(" As tabelas do piso estão fora dos limites: o modelo de cálculo não foi gerado.");
  // Only columns with bw > 0 matter here, the same test by which montaModelo skips an entry, so an
  // empty entry beyond the limit does not stop the floor.
  for (int32_t j = kMaxPilaresModelo + 1; j <= st.NumeroDePilaresDxf; ++j)
    if (st.DXFpilar[j].bw > 0)
      return falhou(cformat(" O modelo de cálculo comporta os pilares 1 a %d de cada piso; o pilar P%d não cabe. "
                            "Retire pilares deste piso antes de gerar o modelo.",
                            kMaxPilaresModelo, int(st.DXFpilar[j].apelido > 0 ? st.DXFpilar[j].apelido : j)));
  for (int32_t v = 1; v <= st.NumeroDeVigas; ++v) {
    const TViga& vg = st.Vigas[v];
    if (vg.numerobarras <= 0) continue;
    if (vg.numerobarras > kMaxBarrasViga)
      return falhou(cformat(" A viga V%d (viga %d da tabela) tem %d barras: o modelo de cálculo comporta no máximo "
                            "%d barras por viga. Divida a viga antes de gerar o modelo.",
                            int(vg.numeroapelido), int(v), int(vg.numerobarras), kMaxBarrasViga));
    // caminhaVigas indexes BarrasDaViga directly with these numbers.
    for (int32_t k = 1; k <= vg.numerobarras; ++k)
      if (vg.barras[k] < 1 || vg.barras[k] > st.NumeroBarrasViga)
        return falhou(cformat(" A viga V%d (viga %d da tabela) aponta a barra %d, que não existe: o modelo de "
                              "cálculo não foi gerado.",
                              int(vg.numeroapelido), int(v), int(vg.barras[k])));
  }
  return sucesso();
}

FimGeracao GeradorModelo::Image89Click(PlantorState& st, const JanelaModelo& j) {
  auto status = [&](const std::string& t) {
    if (j.status) j.status(t);
  };
  // Only one generation may wait at a time, because a second would overwrite the nodes and counts
  // the first still needs in Timer1Timer.
  if (aguardando_) {
    critica(j, " O modelo deste piso ainda aguarda as reações das lajes.");
    return FimGeracao::Recusada;
  }

  // 1. Slabs numbered without gaps.
  bool alterado = j.pisoAlterado;
  // Closing the gaps renumbers slabs, so it must come before the save; a change here forces the
  // save even if the window reported none.
  if (st.CompactaLaje()) {
    alterado = true;
    if (j.mostraAlterado) j.mostraAlterado();
  }

  // 2. An unsaved floor is saved first; the generation works on what was
  // saved, so a save that did not happen stops it.
  if (alterado) {
    st.AlterouVinculos = 0;
    // A missing save callback counts as a save that did not happen.
    if (!j.salvaPiso || !j.salvaPiso()) {
      status("Modelo de cálculo não gerado: o piso não foi salvo.");
      return FimGeracao::Recusada;
    }
  }

  // 3. Critiques.
  if (st.desenhoescalonado == 0 && st.NumeroDePilaresDxf == 0) {
    critica(j, kCriticaModeloNaoEscalonado);
    return FimGeracao::Recusada;
  }
  if (st.PontoBaseInformado == 0) {
    critica(j, kCriticaModeloSemPontoBase);
    return FimGeracao::Recusada;
  }
  // An unscaled drawing without columns was refused above, so what stops here is a scaled one.
  if (st.NumeroDePilaresDxf == 0) {
    critica(j, kCriticaModeloSemPilares);
    return FimGeracao::Recusada;
  }
  // What the model files cannot hold is refused before anything is written.
  if (auto r = verificaPiso(st); !r) {
    critica(j, r.erro());
    return FimGeracao::Recusada;
  }
  if (!isSafeProjectCode(j.ObraEmUso) || caminhoPontos(j.ObraEmUso, st.PisoAtivo).empty()) {
    critica(j, " Obra ou piso inválido: o modelo de cálculo não foi gerado.");
    return FimGeracao::Recusada;
  }
  // Kept for Timer1Timer, which takes its paths from these two rather than from the window.
  obra_ = j.ObraEmUso;
  piso_ = st.PisoAtivo;
  // The floor whose number equals the floor count is the foundation, which carries no slabs.
  const bool fundacao = st.PisoAtivo == st.Cabecalho.NumeroDePisos;

  // A commit of an earlier generation cut short is finished first.
  {
    std::string erro;
    if (!ConcluiGravacaoInterrompida(caminhoDiarioModelo(obra_, piso_), &erro)) {
      critica(j, " Uma gravação anterior do modelo deste piso não pôde ser concluída: " + erro);
      return FimGeracao::Recusada;
    }
  }

  if (!fundacao) {
    // A missing check lets the generation go on, whereas a missing question callback below counts
    // as "Não".
    if (j.programaLajesExiste && !j.programaLajesExiste()) {
      critica(j, cformat(" O módulo de lajes %s não foi encontrado em %s: o modelo de cálculo não foi gerado.",
                         kProgramaLajes, baseDir().string().c_str()));
      return FimGeracao::Recusada;
    }
    // The question comes before any file is written: "Não" leaves every
    // file of the earlier generation as it was.
    if (!j.pergunta || !j.pergunta(kTituloCriticaLajes, kPerguntaArquivoLajes)) return FimGeracao::Recusada;
  }

  bool moveuEixos = false;
  // This also moves beam axis ends in st, reported through moveuEixos so that the plan's bar file
  // can follow.
  if (auto r = montaModelo(st, fundacao, moveuEixos); !r) {
    critica(j, " Modelo de cálculo não gerado: " + r.erro());
    return FimGeracao::Recusada;
  }

  // The files of the model, all together.
  std::vector<std::pair<fs::path, std::string>> arquivos;
  auto pontos = conteudoPontos(g_.Pontos, g_.NumeroDePontos);
  auto barras = conteudoBarras(g_.Barras, g_.NumeroDeBarras, true);
  auto rascunho = conteudoBarras(g_.Barras, g_.NumeroDeBarras, false);
  // The contents are complete in memory before the commit starts, so a conversion that fails
  // leaves the files on disk alone.
  if (!pontos || !barras || !rascunho) {
    critica(j, " Modelo de cálculo não gerado: " + (!pontos ? pontos.erro() : !barras ? barras.erro() : rascunho.erro()));
    return FimGeracao::Recusada;
  }
  arquivos.emplace_back(caminhoPilares(obra_, piso_), g_.conteudoPilares());
  arquivos.emplace_back(caminhoPontosObra(obra_), g_.conteudoPontosObra());
  arquivos.emplace_back(caminhoPontos(obra_, piso_), std::move(*pontos));
  arquivos.emplace_back(caminhoBarrasRascunho(obra_), std::move(*rascunho));
  arquivos.emplace_back(caminhoBarras(obra_, piso_), std::move(*barras));
  // The beam file holds its record 0 until the reaction pass writes the beams.
  arquivos.emplace_back(caminhoVigas(obra_, piso_), std::string(sizeof(TVigaCalculo), '\0'));
  if (fundacao) {
    // The foundation gets a mark file where other floors get the slab file.
    arquivos.emplace_back(caminhoMarcaFundacao(obra_, piso_), cformat("%d\n", int(piso_)));
  } else {
    // Entry 0 stays empty. Live slabs are packed by n while s walks the table; the two agree only
    // when the table has no gaps, which step 1 sees to. That matters because Timer1Timer looks the
    // reactions up by s.
    std::vector<TLajeCalculo> lajes(std::size_t(st.NumeroDeLajes) + 1);
    int32_t n = 0;
    for (int32_t s = 1; s <= st.NumeroDeLajes; ++s) {
      const TLaje& l = st.LAJES[s];
      if (!(l.xref > 0)) continue;
      TLajeCalculo& r = lajes[std::size_t(++n)];
      // Coordinates become whole thousandths, cut and not rounded: 3.4567 gives 3456.
      r.x = int32_t(std::trunc(l.xref * 1000.0));
      r.y = int32_t(std::trunc(l.yref * 1000.0));
      r.NumeroLaje = l.numeroapelido;
      for (int i = 0; i < 4; ++i) {
        // The four corner nodes montaModelo stored under the same table index s.
        r.NosCanto[i] = NosLaje_[std::size_t(s)][std::size_t(i)];
        r.CondicaoBordo[i] = l.condicaobordo[0][i];
      }
      r.ContornoAutomatico = l.contornoautomatico;
      r.Rebaixo = l.rebaixo;
      r.TipoLaje = l.tipolaje;
      r.Uso = l.codigouso;
      r.Revestimento = l.codigorevestimento;
      r.Regularizacao = l.codigoregularizacao;
      r.EspessuraContrapiso = l.hcontrapiso;
      r.EspessuraRevestimento = l.hrevestimento;
      r.CargaAdicional = l.cargaadicional;
      r.LadoMaiorEquivalente = l.lxequivalente;
      r.LadoMenorEquivalente = l.lyequivalente;
      r.Espessura = l.alturalaje;
      r.Mista1 = l.dimensaomista[0];
      r.Mista2 = l.dimensaomista[1];
      r.Mista3 = l.dimensaomista[2];
      r.Mista4 = l.dimensaomista[3];
      r.Mista5 = l.dimensaomista[4];
      // 0 only for a kLajeTrelica slab with duasdirecoes 1. One saved with both directions holds 2
      // and gives 1, and so do the types for which SalvaLaje stores 0.
      r.DuasDirecoes = (l.tipolaje == kLajeTrelica && l.duasdirecoes == 1) ? 0.0f : 1.0f;
    }
    auto c = conteudoLajes(lajes, n);
    if (!c) {
      critica(j, " Modelo de cálculo não gerado: " + c.erro());
      return FimGeracao::Recusada;
    }
    arquivos.emplace_back(caminhoLajes(obra_, piso_), std::move(*c));
  }
  // Axis ends moved onto the middle of their faces: the floor's bar file
  // is rewritten with the model, as the next floor load reads it.
  if (moveuEixos)
    arquivos.emplace_back(CaminhoArquivoPiso(ArquivoPiso::Barras, obra_, piso_),
                          EscreveBarras(st, st.NumeroBarrasViga));
  if (auto r = confirma(obra_, piso_, std::move(arquivos)); !r) {
    critica(j, " Modelo de cálculo não gerado: " + r.erro());
    return FimGeracao::Recusada;
  }
  // Waits for the commit to succeed; a failed generation returns above without reaching this.
  g_.apagarCopiasPendentes();

  if (fundacao) {
    status(kFundacaoPronta);
    if (j.mostraAlterado) j.mostraAlterado();
    return FimGeracao::Fundacao;
  }

  std::error_code ec;
  // The slab file just written sets the time that the reactions must not precede.
  horaLajes_ = fs::last_write_time(caminhoLajes(obra_, piso_), ec);
  // Timer1Timer compares these counts with the tables in memory, as the reactions and the written
  // bars refer to these table numbers.
  numeroDeVigas_ = st.NumeroDeVigas;
  numeroBarrasViga_ = st.NumeroBarrasViga;
  numeroDeLajes_ = st.NumeroDeLajes;
  // Set last, when the files are in place and the data for the second pass is stored.
  aguardando_ = true;
  status(cformat("Dados das Lajes do Piso %d, prontos para o Cálculo", int(piso_)));
  return FimGeracao::AguardaLajes;
}

ResultadoSimples GeradorModelo::montaModelo(PlantorState& st, bool fundacao, bool& moveuEixos) {
  // 4-6. Counts, the project node list as inactive nodes.
  auto K = g_.iniciarEmMemoria(obra_, piso_, NiveisDeCopias(st.Cabecalho));
  if (!K) return falhou(K.erro());
  // Entry 0 is filler, so an index here is the plan's column number.
  g_.pilares.assign(std::size_t(st.NumeroDePilaresDxf) + 1, PilarDoPlano{});
  for (int32_t c = 1; c <= st.NumeroDePilaresDxf; ++c)
    g_.pilares[std::size_t(c)] = {tipoSecaoDoPilar(st.DXFpilar[c]), st.DXFpilar[c].continuo == 0};
  g_.aberturas.clear();
  for (int32_t a = 1; a <= std::clamp(st.numerojanelas, 0, kEntradasDXFjanela - 1); ++a) {
    const TPortaJanela& p = st.DXFjanela[a];
    // The opening's width is the distance between its points 3 and 4.
    g_.aberturas.push_back({p.viga, p.barra, distancia(p.xp3, p.yp3, p.xp4, p.yp4), p.alturaabertura});
  }

  // 7-8. Column slots and column bars.
  struct Slot {
    // A slot that no column fills keeps these values: it still becomes a node, at (0.1, 0.1), with
    // type 2, no column and no load.
    double x = 0.1, y = 0.1;
    int32_t tipo = 2, secao = 1;
    float bw = 0, h = 0, bwl = 0, hl = 0;
    int32_t barra = 0, pilar = 0;
    double carga = 0;
  };
  std::vector<Slot> slots(kSlotsPilares + 1);
  // Entry 0 is filler, so the pair of bar 1 sits at index 1. numerobarras grows along with the
  // table, and barrasDosPilares adds the bars in this same order, so s.barra is the position of
  // the column's bar.
  tabbarra_.assign(1, {0, 0});
  int32_t numerobarras = 1;
  for (int32_t c = 1; c <= std::min(st.NumeroDePilaresDxf, kMaxPilaresModelo); ++c) {
    const TPilarPlanta& p = st.DXFpilar[c];
    // A skipped column leaves its slot empty instead of shifting the others, so node c belongs to
    // column c.
    if (!(p.bw > 0)) continue;
    double cx, cy, ox, oy;
    centroEOrientacao(p, cx, cy, ox, oy);
    Slot& s = slots[std::size_t(c)];
    s.x = cx;
    s.y = cy;
    s.tipo = p.continuo == 0 ? 0 : 1;
    s.secao = tipoSecaoDoPilar(p);
    s.bw = p.bw;
    s.h = p.h;
    s.bwl = p.bwlinha;
    s.hl = p.hlinha;
    s.barra = numerobarras;
    s.pilar = c;
    s.carga = p.carga;
    // Orientation points fill the slots from the far end: column 1 takes 200, column 2 takes 199.
    // The reset leaves type 2 and no column, so the slot differs from an empty one only by its
    // position.
    Slot& o = slots[std::size_t(kSlotsPilares + 1 - c)];
    o = Slot{};
    o.x = ox;
    o.y = oy;
    tabbarra_.push_back({c, kSlotsPilares + 1 - c});
    ++numerobarras;
  }

  // 9. Nodes 1 to 200.
  for (int32_t k = 1; k <= kSlotsPilares; ++k) {
    const Slot& s = slots[std::size_t(k)];
    // Whole thousandths again: 12.3456 becomes 12345. The test below refuses infinities, NaN and
    // values beyond 2.0e9, since converting those to int32_t would be undefined.
    const double xmm = s.x * 1000.0, ymm = s.y * 1000.0;
    if (!std::isfinite(xmm) || !std::isfinite(ymm) || std::fabs(xmm) > 2.0e9 || std::fabs(ymm) > 2.0e9)
      return falhou(cformat("coordenada do pilar %d fora dos limites do modelo.", int(k)));
    const TPontoControle pc{int32_t(std::trunc(xmm)), int32_t(std::trunc(ymm))};
    if (auto r = g_.gravarPontoObra(k, pc); !r) return r;
    TPontoCalculo& no = g_.Pontos[std::size_t(k)];
    no = TPontoCalculo{};
    no.x = pc.x;
    no.y = pc.y;
    // Type 2 covers both empty slots and orientation points, so only the slot of a real column
    // names its column.
    no.NumeroPilar = s.tipo == 2 ? 0 : k;
    no.TipoNo = s.tipo;
    no.TipoSecao = s.secao;
    no.Auxiliar = 200.0f;
    no.LarguraApoio = 20.0f;
    // The record starts from the default for slot k, and empty slots are written too, as inactive
    // columns, so that position k always holds record k.
    TPilarCalculo reg = registroPilarPadrao(k);
    reg.PilarAtivo = s.tipo == 2 ? 0 : 1;
    reg.BarraReferencia = s.barra;
    reg.NumeroDoPonto = s.pilar;
    reg.CargaNoPonto = s.tipo == 2 ? 0.0f : float(s.carga);
    reg.TipoSecao = s.secao;
    reg.bw = s.bw;
    reg.h = s.h;
    reg.blinha = s.bwl;
    reg.hlinha = s.hl;
    if (auto r = g_.gravarPilar(k, reg); !r) return r;
  }
  // Counts just the slot nodes for now; a foundation floor is written with this count.
  g_.NumeroDePontos = kSlotsPilares;

  // 10. Column bars.
  if (auto r = barrasDosPilares(); !r) return r;

  if (fundacao) return sucesso();  // 12: only the 200 slot nodes

  // 13. The beams.
  g_.NumeroDePontos = std::max(*K, kSlotsPilares);
  if (auto r = caminhaVigas(st, false, &moveuEixos); !r) return r;

  // 16. Slab corners.
  NosLaje_.assign(std::size_t(st.NumeroDeLajes) + 1, {0, 0, 0, 0});
  for (int32_t s = 1; s <= st.NumeroDeLajes; ++s) {
    const TLaje& l = st.LAJES[s];
    if (l.xref == 0 && l.yref == 0) continue;
    const int32_t nv = std::clamp(l.numerovertices, 0, kMaxVerticesLaje);
    if (nv < 1) continue;
    // The model knows a slab by the four corners of the rectangle around its contour, whatever the
    // contour's shape.
    double x0 = l.xvertice[1], x1 = x0, y0 = l.yvertice[1], y1 = y0;
    for (int32_t e = 2; e <= nv; ++e) {
      x0 = std::min(x0, l.xvertice[e]);
      x1 = std::max(x1, l.xvertice[e]);
      y0 = std::min(y0, l.yvertice[e]);
      y1 = std::max(y1, l.yvertice[e]);
    }
    // The corners run counterclockwise from a start that makes the first side the longer one. A 5
    // by 3 slab at the origin gives (5,3), (0,3), (0,0), (5,0); a 3 by 5 one gives (0,5), (0,0),
    // (3,0), (3,5). A square starts at the top left, like the tall case.
    const bool emX = x1 - x0 > y1 - y0;
    const double cx[4] = {emX ? x1 : x0, x0, emX ? x0 : x1, x1};
    const double cy[4] = {y1, emX ? y1 : y0, y0, emX ? y0 : y1};
    for (int i = 0; i < 4; ++i) {
      auto no = g_.incluirPontos(cx[i], cy[i], 2, 0, 200.0f, 0.0f, 0.0);
      if (!no) return falhou(no.erro());
      NosLaje_[std::size_t(s)][std::size_t(i)] = *no;
    }
  }
  return sucesso();
}

// Shared by both passes; it needs the pairs that montaModelo left in tabbarra_.
ResultadoSimples GeradorModelo::barrasDosPilares() {
  for (std::size_t b = 1; b < tabbarra_.size(); ++b) {
    DadosBarra d;
    d.PontoInicial = tabbarra_[b].first;
    d.PontoFinal = tabbarra_[b].second;
    if (auto r = g_.IncluirBarras(d); !r) return r;
  }
  return sucesso();
}

// Walks each beam from start to end, asking g_ for a node at the start, between neighbouring bars
// and at the end, and adding a bar between successive nodes. The first pass runs it without slab
// data, the second with comLajes to fill the slab fields and record the written bars. The second
// commit does not write the node file, so both walks must ask for the same points: moving an axis
// end or changing a coordinate between them would leave bars pointing at nodes the file lacks.
ResultadoSimples GeradorModelo::caminhaVigas(PlantorState& st, bool comLajes, bool* moveuEixos) {
  if (comLajes) {
    barrasDaVigaEscritas_.assign(std::size_t(st.NumeroDeVigas) + 1, {});
    inicioEncontro_.assign(std::size_t(st.NumeroDeVigas) + 1, false);
  }
  // A column number outside the table becomes 0, no column, so that cargaDo cannot read past the
  // table.
  auto pilarValido = [&](int32_t c) { return c >= 1 && c <= st.NumeroDePilaresDxf ? c : 0; };
  auto cargaDo = [&](int32_t c) { return c > 0 ? st.DXFpilar[c].carga : 0.0; };
  for (int32_t v = 1; v <= st.NumeroDeVigas; ++v) {
    TViga& vg = st.Vigas[v];
    const int32_t n = vg.numerobarras;
    if (n < 1) continue;

    // 13.1 Axis ends onto the middle of their face ends.
    if (moveuEixos) {
      // Entries 0, 1, 2 belong to the beam's start and 3, 4, 5 to its end, with the axis in the
      // middle entry. With face ends at x 2.00 and 2.20 and the axis at 2.15, the axis moves to
      // 2.10; a difference of up to 0.01 is left alone, so the bar file is not rewritten for
      // rounding.
      for (int ponta : {0, 3}) {
        const double mx = (vg.xextremo[ponta] + vg.xextremo[ponta + 2]) / 2.0;
        const double my = (vg.yextremo[ponta] + vg.yextremo[ponta + 2]) / 2.0;
        if (std::fabs(vg.xextremo[ponta + 1] - mx) > 0.01 || std::fabs(vg.yextremo[ponta + 1] - my) > 0.01) {
          vg.xextremo[ponta + 1] = mx;
          vg.yextremo[ponta + 1] = my;
          *moveuEixos = true;
        }
      }
    }

    std::vector<BarraEscrita>* escritas = comLajes ? &barrasDaVigaEscritas_[std::size_t(v)] : nullptr;
    auto escreve = [&](int32_t k, int32_t de, int32_t para) -> ResultadoSimples {
      TBarraViga& b = st.BarrasDaViga[vg.barras[k]];
      // Equal nodes mean the stretch between the two points vanished when they fell on one node.
      if (de == para) {
        // No bar between two points of one node; what meets its end meets
        // the node it shares with the bar before it.
        if (comLajes) {
          // 0 says that this plan bar has no bar in the model.
          b.barracalculo = 0;
          if (b.nvigasfim > 0) {
            // With no bar written yet there is no earlier end to mark, so the meeting belongs to
            // the beam's start.
            if (escritas->empty()) inicioEncontro_[std::size_t(v)] = true;
            else escritas->back().encontroNoFim = true;
          }
        }
        return sucesso();
      }
      DadosBarra d;
      d.PontoInicial = de;
      d.PontoFinal = para;
      d.TipoParede = b.tipoparede;
      d.RevestimentoParede = b.tiporevestimento;
      d.EspessuraReboco = b.rebocototal;
      // IndiceViga is the position in the beam table, NumeroViga the label shown to the user.
      d.IndiceViga = v;
      d.NumeroViga = vg.numeroapelido;
      d.Rebaixo = b.rebaixo;
      d.CargaAdicional = b.cargaextra;
      d.AlturaParede = b.alturaparede;
      d.LarguraAlma = b.bwviga;
      d.PosicaoNaViga = k;
      if (comLajes) {
        // Only the second pass has reactions; in the first these fields keep the defaults of
        // DadosBarra.
        d.ReacaoLaje1 = b.reacaolaje1;
        d.ReacaoLaje2 = b.reacaolaje2;
        d.Laje1 = b.lajelado1;
        d.Laje2 = b.lajelado2;
        d.LadoLaje1 = b.bordolaje1;
        d.LadoLaje2 = b.bordolaje2;
      }
      if (auto r = g_.IncluirBarras(d); !r) return falhou(cformat("viga V%d: ", int(vg.numeroapelido)) + r.erro());
      if (comLajes) {
        // The bar just added is the last one, so the count is its number.
        b.barracalculo = g_.NumeroDeBarras;
        escritas->push_back({vg.barras[k], g_.NumeroDeBarras, de, para, b.nvigasfim > 0});
      }
      return sucesso();
    };
    auto no = [&](double x, double y, int32_t tipo, int32_t pilar, float largura) -> Resultado<int32_t> {
      auto r = g_.incluirPontos(x, y, tipo, pilar, 200.0f, largura, cargaDo(pilar));
      if (!r) return Resultado<int32_t>::falha(cformat("viga V%d: ", int(vg.numeroapelido)) + r.erro());
      return r;
    };

    // 13.2 Start node.
    const TBarraViga& b1 = st.BarrasDaViga[vg.barras[1]];
    int32_t c = pilarValido(vg.pilarinicio);
    // Type 1 is a node on a column and 2 one without. A beam meeting there forces 2 even over a
    // column, yet c still goes into the node, with its load.
    int32_t tipo = c > 0 ? 1 : 2;
    if (vg.nvigasinicio > 0) tipo = 2;
    // The node lies midway between the bar's start and the beam's axis end, and the gap between
    // them is the support width. For 4.30 and 4.10 that is a node at 4.20 and a width of 0.20.
    auto anterior = no(meio(b1.xcentroinicio, vg.xextremo[1]), meio(b1.ycentroinicio, vg.yextremo[1]), tipo, c,
                       float(distancia(b1.xcentroinicio, b1.ycentroinicio, vg.xextremo[1], vg.yextremo[1])));
    if (!anterior) return falhou(anterior.erro());
    int32_t noAnterior = *anterior;
    if (comLajes && vg.nvigasinicio > 0) inicioEncontro_[std::size_t(v)] = true;

    // 13.3 The nodes between bars.
    for (int32_t k = 2; k <= n; ++k) {
      // A bar can be written only once its far node is known, so each turn makes the node between
      // k - 1 and k and then writes bar k - 1. Three bars make two such nodes, and the last bar is
      // left to step 13.4. A beam of one bar skips this loop.
      const TBarraViga& pb = st.BarrasDaViga[vg.barras[k - 1]];
      const TBarraViga& cb = st.BarrasDaViga[vg.barras[k]];
      c = pilarValido(pb.pilarfim);
      tipo = c > 0 ? 1 : 2;
      if (pb.nvigasfim > 0) tipo = 2;
      auto nk = no(meio(pb.xcentrofim, cb.xcentroinicio), meio(pb.ycentrofim, cb.ycentroinicio), tipo, c,
                   float(distancia(pb.xcentrofim, pb.ycentrofim, cb.xcentroinicio, cb.ycentroinicio)));
      if (!nk) return falhou(nk.erro());
      if (auto r = escreve(k - 1, noAnterior, *nk); !r) return r;
      noAnterior = *nk;
    }

    // 13.4 End node.
    const TBarraViga& bn = st.BarrasDaViga[vg.barras[n]];
    c = pilarValido(bn.pilarfim);
    tipo = c > 0 ? 1 : 2;
    if (bn.nvigasfim > 0) tipo = 2;
    auto fim = no(meio(bn.xcentrofim, vg.xextremo[4]), meio(bn.ycentrofim, vg.yextremo[4]), tipo, c,
                  float(distancia(bn.xcentrofim, bn.ycentrofim, vg.xextremo[4], vg.yextremo[4])));
    if (!fim) return falhou(fim.erro());
    if (auto r = escreve(n, noAnterior, *fim); !r) return r;
  }
  return sucesso();
}

// Carries the value of each contour edge to the beam bars lying along it: the edge's two ends give
// a beam stretch, and the stretch gives a run of bars. It needs valorvertice already computed and
// the slab fields of the bars zeroed, both done by Timer1Timer. An edge whose beam or bars cannot
// be found is passed over.
void GeradorModelo::espalhaReacoes(PlantorState& st) {
  for (int32_t s = 1; s <= st.NumeroDeLajes; ++s) {
    const TLaje& l = st.LAJES[s];
    const int32_t nv = std::clamp(l.numerovertices, 0, kMaxVerticesLaje);
    if (!(l.xref > 0) || nv < 2) continue;
    // nv vertices give nv - 1 edges, each between neighbours in the list.
    for (int32_t e = 1; e <= nv - 1; ++e) {
      // 4.1 The edge's ends, left to right (bottom to top when vertical).
      int32_t primeiro = l.idvertice[e], segundo = l.idvertice[e + 1];
      // Ends less than 0.001 apart in x count as vertical and are ordered by y, so a tiny slant
      // cannot decide the order.
      const bool vertical = std::fabs(l.xvertice[e + 1] - l.xvertice[e]) < 0.001;
      const bool troca = vertical ? l.yvertice[e + 1] < l.yvertice[e] : l.xvertice[e + 1] < l.xvertice[e];
      if (troca) std::swap(primeiro, segundo);
      // 4.2 Beam pairs as junction numbers.
      primeiro = TraduzVertice(st, primeiro);
      segundo = TraduzVertice(st, segundo);
      // 4.3 The beam stretch between them.
      int32_t v = 0;
      for (int32_t i = 1; i <= st.numerodadosptexpande; ++i) {
        const TPtExpande& p = st.ptexpande[i];
        // The stretch may be stored in either direction; the first match wins.
        if ((p.noinicio == primeiro && p.nofim == segundo) || (p.noinicio == segundo && p.nofim == primeiro)) {
          v = p.viga;
          break;
        }
      }
      if (v < 1 || v > st.NumeroDeVigas || st.Vigas[v].numerobarras < 1) continue;
      const TViga& vg = st.Vigas[v];
      const int32_t nb = std::min(vg.numerobarras, kMaxBarrasPorViga);

      // 4.4 The bars of the beam from one end to the other. Only a real
      // column (1..299) or junction (from 301) is an end a bar can meet.
      auto outraViga = [&](int32_t id) -> int32_t {
        // Junction numbers start above kJuncaoBase, which is 300, so id 305 is entry 5 of
        // tabjuncao. The result is the beam that crosses v there, or 0 when the number is out of
        // range or v is not part of that junction.
        const int32_t c = id - kJuncaoBase;
        if (c < 1 || c >= kEntradasTabJuncao || c > st.numerodajuncao - kJuncaoBase) return 0;
        const TJuncao& t = st.tabjuncao[c];
        if (t.viga1 == v) return t.viga2;
        if (t.viga2 == v) return t.viga1;
        return 0;
      };
      auto naPonta = [&](const TBarraViga& b, int32_t id, bool inicio) {
        // A column matches by its own number. A junction matches when the other beam it names is
        // among those listed at that end of the bar.
        if (id >= 1 && id < kJuncaoBase) return (inicio ? b.pilarinicio : b.pilarfim) == id;
        const int32_t w = id > kJuncaoBase ? outraViga(id) : 0;
        if (w == 0) return false;
        const int32_t cont = std::clamp(inicio ? b.nvigasinicio : b.nvigasfim, 0, kMaxVigasNaPonta);
        for (int32_t i = 1; i <= cont; ++i)
          if ((inicio ? b.vigasinicio[i] : b.vigasfim[i]) == w) return true;
        return false;
      };
      // s0 is the first bar that starts at one of the edge's ends; t0 is that bar or a later one
      // that touches an end. If bar 2 starts at the first end and bar 3 finishes at the second, s0
      // is 2 and t0 is 3, and both bars get the edge's value.
      int32_t s0 = 0, t0 = 0;
      for (int32_t k = 1; k <= nb && !(s0 && t0); ++k) {
        const TBarraViga& b = st.BarrasDaViga[vg.barras[k]];
        for (int32_t ponta : {primeiro, segundo}) {
          if (s0 == 0) {
            if (naPonta(b, ponta, true)) s0 = k;
          } else if (naPonta(b, ponta, true) || naPonta(b, ponta, false)) {
            t0 = k;
          }
          if (s0 && t0) break;
        }
      }
      if (!(s0 && t0)) continue;

      // 4.5 The edge's value on those bars.
      int32_t lado = 1;
      // The edge belongs to the side with the greatest weight in pesolado; on a tie the lower
      // number stays. Weights 0, 0.7, 0.3, 0 give side 2.
      for (int32_t i = 2; i <= 4; ++i)
        if (l.pesolado[i - 1][e] > l.pesolado[lado - 1][e]) lado = i;
      const float valor = l.valorvertice[e];
      for (int32_t k = std::min(s0, t0); k <= std::max(s0, t0); ++k) {
        TBarraViga& b = st.BarrasDaViga[vg.barras[k]];
        // A field still empty means no slab has reached this bar yet, so the first slab goes to
        // the first set of fields and the one across the beam to the second.
        if (b.reacaolaje1 <= 0) b.reacaolaje1 = valor;
        else b.reacaolaje2 = valor;
        if (b.lajelado1 == 0) b.lajelado1 = s;
        else b.lajelado2 = s;
        if (b.bordolaje1 == 0) b.bordolaje1 = lado;
        else b.bordolaje2 = lado;
      }
    }
  }
}

bool GeradorModelo::Timer1Timer(PlantorState& st, const JanelaModelo& j) {
  // Returns false at once while nothing is awaited, so it may be called on each tick. The flag is
  // dropped before the work: a refusal is not repeated at the next tick, and a new generation is
  // needed.
  if (!aguardando_) return false;
  aguardando_ = false;
  auto recusa = [&](const std::string& texto) {
    critica(j, texto + " Nenhuma reação foi distribuída nas vigas; gere o modelo de cálculo de novo.");
    if (j.status) j.status("Reações das lajes não lidas.");
    return false;
  };
  // The tables the writer numbered must be the ones in memory now.
  if (st.PisoAtivo != piso_ || st.NumeroDeVigas != numeroDeVigas_ || st.NumeroBarrasViga != numeroBarrasViga_ ||
      st.NumeroDeLajes != numeroDeLajes_)
    return recusa(" O piso mudou enquanto as lajes eram calculadas.");

  // 2. The reactions: written by this run of the slab module, whole.
  const fs::path arquivo = caminhoReacoesLajes(obra_, piso_);
  std::error_code ec;
  if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
    return recusa(cformat(" O módulo de lajes não gravou o arquivo de reações %s.",
                          arquivo.filename().string().c_str()));
  const auto hora = fs::last_write_time(arquivo, ec);
  // Equal times pass, since the slab module may finish within the clock's resolution.
  if (ec || hora < horaLajes_)
    return recusa(cformat(" O arquivo de reações %s é anterior ao arquivo de lajes deste modelo: são reações de "
                          "um cálculo antigo.",
                          arquivo.filename().string().c_str()));
  auto reacoes = lerReacoesLajes(arquivo, st.NumeroDeLajes);
  if (!reacoes) return recusa(" " + reacoes.erro());
  // A file covering only some of the slabs would leave beams without part of their load, so it is
  // refused whole.
  if (!reacoes->completo())
    return recusa(cformat(" O arquivo de reações %s traz as reações de %d das %d lajes do piso.",
                          arquivo.filename().string().c_str(), int(reacoes->LajesCompletas),
                          int(st.NumeroDeLajes)));

  std::string avisos;
  for (int32_t s = 1; s <= st.NumeroDeLajes; ++s) {
    TLaje& l = st.LAJES[s];
    if (!(l.xref > 0)) continue;
    const TReacaoLaje& r = reacoes->Lajes[std::size_t(s)];
    const int32_t nv = std::clamp(l.numerovertices, 0, kMaxVerticesLaje);
    for (int32_t e = 1; e <= nv - 1; ++e) {
      // The edge's four weights, one for each slab side, combine with the slab's reactions r.A and
      // r.B into the single value that espalhaReacoes reads.
      const float c[4] = {l.pesolado[0][e], l.pesolado[1][e], l.pesolado[2][e], l.pesolado[3][e]};
      const ReacaoEmpacotada p = empacotarReacaoLaje(c, r.A, r.B);
      l.valorvertice[e] = p.valor;
      // An inexact value does not stop the pass; its note is gathered and shown after the files
      // are written.
      if (!p.exata()) avisos += cformat("Laje L%d, lado %d do contorno: ", int(l.numeroapelido), int(e)) + p.recusa + "\n";
    }
  }

  // 3. The bars' slab fields start empty.
  if (j.mostraAlterado) j.mostraAlterado();
  // Without this, values from an earlier generation would occupy the first fields and push the new
  // ones into the second.
  for (int32_t b = 1; b <= st.NumeroBarrasViga; ++b) {
    TBarraViga& br = st.BarrasDaViga[b];
    br.reacaolaje1 = br.reacaolaje2 = 0;
    br.lajelado1 = br.lajelado2 = 0;
    br.bordolaje1 = br.bordolaje2 = 0;
  }
  if (j.processaMensagens) j.processaMensagens();

  // 4. Spread.
  espalhaReacoes(st);

  // 5. The bars again, now with their slab fields.
  g_.limparBarras();
  // limparBarras is followed by the column bars first, as in the first pass, so the beam bars
  // follow on from the same number.
  if (auto r = barrasDosPilares(); !r) return recusa(" " + r.erro());
  // No moveuEixos this time: the first pass already moved the axis ends in st, and the nodes were
  // made from them.
  if (auto r = caminhaVigas(st, true, nullptr); !r) return recusa(" " + r.erro());

  // 6. The beam records.
  std::vector<TVigaCalculo> vigas(std::size_t(st.NumeroDeVigas) + 1);
  for (int32_t v = 1; v <= st.NumeroDeVigas; ++v) {
    const auto& escritas = barrasDaVigaEscritas_[std::size_t(v)];
    // A beam without written bars keeps an untouched record, so that record v still stands for
    // beam v.
    if (escritas.empty()) continue;
    TVigaCalculo& r = vigas[std::size_t(v)];
    r.Status = 0;
    // Here NumeroViga takes the position in the table, unlike the label that the bars carry.
    r.NumeroViga = v;
    r.TorcaoLiberada = 1;
    r.NumeroDeBarras = int32_t(escritas.size());
    // Nodes start as type 1 and heights as -1; the loop below overwrites only the positions the
    // beam uses.
    for (int32_t& t : r.TipoNo) t = 1;
    for (float& h : r.hBarra) h = -1.0f;
    r.No[0] = escritas.front().noInicial;
    if (inicioEncontro_[std::size_t(v)]) r.TipoNo[0] = 2;
    for (std::size_t b = 0; b < escritas.size(); ++b) {
      // Entry b of the bar arrays goes with node b + 1, its far end, so two bars fill No[0] to
      // No[2]. These are the bars actually written, which may be fewer than the plan's because
      // bars of no length were left out.
      const BarraEscrita& e = escritas[b];
      const TBarraViga& pb = st.BarrasDaViga[e.barraPlano];
      r.Barra[b] = e.barraModelo;
      r.bwBarra[b] = pb.bwviga;
      r.hBarra[b] = pb.hviga;
      r.blinhaBarra[b] = pb.bwlinhaviga;
      r.hlinhaBarra[b] = pb.hlinhaviga;
      r.RebaixoBarra[b] = int32_t(std::trunc(pb.rebaixo));
      r.No[b + 1] = e.noFinal;
      // Type 2 marks a node where another beam meets, including a meeting taken over from a
      // skipped bar.
      if (e.encontroNoFim) r.TipoNo[b + 1] = 2;
    }
    r.ConsideraTorcao = 1;
  }

  auto barras = conteudoBarras(g_.Barras, g_.NumeroDeBarras, true);
  auto rascunho = conteudoBarras(g_.Barras, g_.NumeroDeBarras, false);
  auto registros = conteudoVigas(vigas, st.NumeroDeVigas);
  if (!barras) return recusa(" " + barras.erro());
  if (!rascunho) return recusa(" " + rascunho.erro());
  if (!registros) return recusa(" " + registros.erro());
  // Only the bars and beams are rewritten; the node, column and slab files of the first pass
  // remain valid.
  std::vector<std::pair<fs::path, std::string>> arquivos;
  arquivos.emplace_back(caminhoBarrasRascunho(obra_), std::move(*rascunho));
  arquivos.emplace_back(caminhoBarras(obra_, piso_), std::move(*barras));
  arquivos.emplace_back(caminhoVigas(obra_, piso_), std::move(*registros));
  if (auto r = confirma(obra_, piso_, std::move(arquivos)); !r) return recusa(" " + r.erro());

  // Shown only once the commit has succeeded, as the notes concern values that are now in the
  // files.
  if (!avisos.empty() && j.mensagens) j.mensagens->mostra(kTituloCriticaLajes, avisos);
  if (j.status)
    j.status(cformat("Modelo de cálculo do Piso %d pronto: reações das lajes distribuídas nas vigas", int(piso_)));
  return true;
}

}  // namespace vz::plantor
