/*
 * Finds the section of one column by trial: each candidate type grows from its starting size until
 * a trial passes or its limits are reached, and the alternatives are then ranked by cost.
 * Everything works on the shared EstadoPilar, whose PILAR record is both input and scratch space.
 * A trial runs GeraDesenhoPilar for the outline, CalcAreaFlam for area and slenderness, then
 * AreaFerrolongPilar for the steel, and each step reads what the one before it stored.
 * ProcuraPrimeiroPilar has to set achouPilar before ResolvePilar runs, because that is the floor
 * it loads and writes back to.
 */
#include "colunex/engine/busca.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "colunex/engine/geometry.h"
#include "colunex/engine/pilares.h"
#include "shared/checked.h"
#include "shared/recordfile.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

// Returns 1 after reporting the text and 0 when the text is empty, which means the dimensions
// passed.
int32_t VerificaSecao(EstadoPilar& st, int32_t tipo, float bw, float h, float blinha, float hlinha) {
  std::string t = VerificaSecaoTexto(tipo, bw, h, blinha, hlinha);
  if (t.empty()) return 0;
  st.critica(std::move(t));
  return 1;
}

namespace {

// Points and bars are numbered from 1 and the count itself is a valid index, so 0 means none.
bool noValido(const EstadoPilar& st, int32_t n) { return n >= 1 && n <= st.NumeroDePontos; }
bool barraValida(const EstadoPilar& st, int32_t b) { return b >= 1 && b <= st.NumeroDeBarras; }

// Leaves the 99 in st.erro as well as in the return value, so a caller may test either.
int32_t falhaDesenho(EstadoPilar& st, std::string texto) {
  st.critica(std::move(texto));
  return st.erro = 99;
}

}  // namespace

// Builds the outline of st.PILAR around its node, oriented by the reference bar, and stores it in
// Vertice. A circular section returns at once with its vertices and the point table untouched.
// Node and bar numbers come from records, so each is checked before it is used as an index.
int32_t GeraDesenhoPilar(EstadoPilar& st) {
  st.erro = 0;
  TPilarCalculo& P = st.PILAR;
  if (P.TipoSecao == kSecaoCircular) return 0;
  const int32_t no = P.NumeroDoPonto;
  if (no == 0) return falhaDesenho(st, cformat("Pilar %d não incluido  ", P.NumeroPilar));
  if (!noValido(st, no))
    return falhaDesenho(st, cformat("Pilar %d: nó %d fora da tabela de pontos do piso.", P.NumeroPilar, no));
  const int32_t barra = P.BarraReferencia;
  if (!barraValida(st, barra))
    return falhaDesenho(
        st, cformat("Pilar %d: barra de referência %d fora da tabela de barras do piso.", P.NumeroPilar, barra));
  TBarraCalculo& B = st.Barras[std::size_t(barra)];
  if (!noValido(st, B.PontoInicial) || !noValido(st, B.PontoFinal))
    return falhaDesenho(
        st, cformat("Pilar %d: barra de referência %d com nó fora da tabela de pontos.", P.NumeroPilar, barra));
  st.IndicePilar = no;
  const TPontoCalculo& N = st.Pontos[std::size_t(no)];
  PontoMm a{st.Pontos[std::size_t(B.PontoInicial)].x, st.Pontos[std::size_t(B.PontoInicial)].y};
  PontoMm b{st.Pontos[std::size_t(B.PontoFinal)].x, st.Pontos[std::size_t(B.PontoFinal)].y};
  // The bar starts at the end with the smaller x (then the smaller y).
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) {
    // B refers to the floor's bar table, so the swap stays there after the call. A bar from x =
    // 5000 to x = 1000 is afterwards held as starting at 1000. The local points are swapped with
    // it to keep both in step.
    std::swap(B.PontoInicial, B.PontoFinal);
    std::swap(a, b);
  }
  PoligonoSecao poli;
  if (!ConstroiPoligono({P.TipoSecao, P.bw, P.h, P.blinha, P.hlinha}, {N.x, N.y}, a, b, poli)) {
    st.MensagemDeErro = "Retas sem ponto em comum.";
    st.NomeDaJanela = kTituloCritica;
    st.MostraMsgErro();
    // The failure travels on as the 99 in st.erro and the return value; achouerro is cleared once
    // the message has been given.
    st.achouerro = 0;
    return st.erro = 99;
  }
  // Relative to the node, held to the 32-bit range (a damaged record's far
  // node or huge section overflowed a plain subtraction).
  for (int i = 1; i <= 12; ++i) {
    // The outline counts its vertices from 1 and the record from 0. With the node at x = 5000, a
    // corner at 5100 is stored as 100.
    P.Vertice[i - 1].x = subtraiSatura(poli.x[i], N.x);
    P.Vertice[i - 1].y = subtraiSatura(poli.y[i], N.y);
  }
  P.PilarAtivo = 1;
  // Links the point back to its column, only once the outline has been built.
  st.Pontos[std::size_t(no)].NumeroPilar = P.NumeroPilar;
  return 0;
}

// Fills Area, Volume, Inercia and Lambda of the current section. Except for a circle, which needs
// only its diameter bw, it reads Vertice, so GeraDesenhoPilar must have run for the same
// dimensions.
void CalcAreaFlam(EstadoPilar& st) {
  TPilarCalculo& P = st.PILAR;
  PropriedadesSecao pr;
  if (P.TipoSecao == kSecaoCircular) {
    pr = PropriedadesCirculo(P.bw, P.PeDireitoPilar, P.Flambagem);
  } else {
    // The node, its offset and the outline come from a record. The outline
    // routine takes differences of positions in 32 bits, so each position is
    // held within +-500 km (far beyond any building) when it is taken from
    // the record, the sum of node and offset taken wide first.
    static constexpr int64_t kLimite = 500000000;
    // Two positions at opposite limits differ by 1,000,000,000, which still fits in 32 bits.
    auto segura = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -kLimite, kLimite)); };
    PoligonoSecao rel;
    for (int i = 1; i <= 12; ++i) {
      rel.x[i] = segura(P.Vertice[i - 1].x);
      rel.y[i] = segura(P.Vertice[i - 1].y);
    }
    const PontoMm origem{segura(int64_t(P.XNo) + P.DeltaX), segura(int64_t(P.YNo) + P.DeltaY)};
    pr = PropriedadesPoligono(rel, origem, P.PeDireitoPilar, P.Flambagem);
  }
  P.Area = pr.Area;
  P.Volume = pr.Volume;
  P.Inercia = pr.Inercia;
  P.Lambda = pr.Lambda;
}

// Picks the eccentricity rule from the direction of the reference bar. Equal x is tested first, so
// a bar whose ends coincide counts as vertical. A slanted bar, or one with an invalid index, falls
// back to PorMomento.
EscolhaExcentricidade EscolhaDoPilar(const EstadoPilar& st) {
  const int32_t barra = st.PILAR.BarraReferencia;
  if (!barraValida(st, barra)) return EscolhaExcentricidade::PorMomento;
  const TBarraCalculo& B = st.Barras[std::size_t(barra)];
  if (!noValido(st, B.PontoInicial) || !noValido(st, B.PontoFinal)) return EscolhaExcentricidade::PorMomento;
  const TPontoCalculo& a = st.Pontos[std::size_t(B.PontoInicial)];
  const TPontoCalculo& b = st.Pontos[std::size_t(B.PontoFinal)];
  if (a.x == b.x) return EscolhaExcentricidade::BarraVertical;
  if (a.y == b.y) return EscolhaExcentricidade::BarraHorizontal;
  return EscolhaExcentricidade::PorMomento;
}

// Needs Area and Lambda from CalcAreaFlam. The three steel values are stored even when the section
// cannot be designed, so the return value decides whether they count.
bool AreaFerrolongPilar(EstadoPilar& st) {
  TPilarCalculo& P = st.PILAR;
  EntradaFerroLong e;
  e.TipoPrincPilar = st.cfg.TipoPrincPilar;
  e.fcd = st.cfg.FCKPilar;
  e.lambda = P.Lambda;
  e.bw = P.bw;
  e.h = P.h;
  e.N = P.CargaAcumulada;
  e.Mx = P.MomentoBw;
  e.My = P.MomentoH;
  e.hlinha = P.hlinha;
  e.blinha = P.blinha;
  e.fycd = st.cfg.FYCD;
  e.Ac = P.Area;
  e.le = P.Flambagem;
  e.fyd = st.cfg.FYD;
  e.rel = st.cfg.rel_asy_asx;
  // This is the active cover, which ResolvePilar may raise for a single trial, not the configured
  // cobri_pp.
  e.dlinha = st.cobri_ppativo;
  OpcoesFerroLong o;
  o.momentozero = st.opcoes.momentozero;
  o.duasCamadas = st.opcoes.duasCamadas;
  o.TipoSecao = P.TipoSecao;
  o.escolha = EscolhaDoPilar(st);
  const ResultadoFerroLong r = AreaFerrolong(e, o);
  P.TaxaFerro = r.TaxaFerro;
  P.AreaFerro = r.AreaFerro;
  P.AuxAreaFerro = r.AuxAreaFerro;
  return r.calculavel;
}

// Searches from level Numero_de_Pisos - 2 down to 0 for the column. The first level tried serves
// only as a fallback: with 5 floors and the column on levels 3 and 1, achouPilarUm is 3 and
// achouPilar is 1. Levels whose file or record cannot be read are skipped, and -1 remains when
// none has it.
void ProcuraPrimeiroPilar(EstadoPilar& st) {
  st.achouPilar = st.achouPilarUm = -1;
  const int32_t fundacao = st.Numero_de_Pisos - 2;
  for (int32_t nivel = fundacao; nivel >= 0; --nivel) {
    RecordFile f;
    if (!f.open(caminhoPilaresNivel(st.ObraEmUso, nivel), sizeof(TPilarCalculo), RecordFile::Mode::Read)) continue;
    st.NR_PILAR = f.count();
    if (st.PILARREFERENCIA < 1 || st.PILARREFERENCIA > st.NR_PILAR) continue;
    TPilarCalculo p;
    if (!f.get(st.PILARREFERENCIA, p)) continue;
    st.PILAR = p;
    if (p.ExisteNoPiso == 0) continue;
    if (nivel == fundacao) {
      st.achouPilarUm = nivel;
    } else {
      st.achouPilar = nivel;
      break;
    }
  }
  if (st.achouPilar == -1) st.achouPilar = st.achouPilarUm;
}

// Wraps EscolheBitola with the state's settings and messages. An erro of -1 (no steel required)
// passes through without touching the state.
ResultadoBitola EscolheBitolaPilar(EstadoPilar& st, const EntradaBitola& e) {
  ResultadoBitola r = EscolheBitola(e, ConfigBitolaDe(st));
  if (r.erro == 99) {
    st.MensagemDeErro = cformat("Pilar P%d: ", st.PILAR.NumeroPilar) + r.mensagem;
    st.NomeDaJanela = kTituloCritica;
    st.MostraMsgErro();
    return r;
  }
  if (r.erro == 0) {
    st.espemaxppnbr = r.espemaxppnbr;
    // AreaFerrolongPilar reads cfg.FYD, so later steel calculations on this state use the
    // recomputed value.
    st.cfg.FYD = r.FYD;
    if (!r.aviso.empty()) st.avisoPlataforma(r.aviso);
  }
  return r;
}

ConfigBitola ConfigBitolaDe(const EstadoPilar& st) {
  ConfigBitola c;
  c.BitolasPrincPilar = st.cfg.BitolasPrincPilar;
  c.BitolasSecunPilar = st.cfg.BitolasSecunPilar;
  c.esp_max_pp = st.cfg.esp_max_pp;
  c.AcoPrincPilar = st.cfg.AcoPrincPilar;
  c.AcoSecunPilar = st.cfg.AcoSecunPilar;
  c.UnitAcoPilar = st.cfg.UnitAcoPilar;
  c.FCKPilar = st.cfg.FCKPilar;
  c.verificaCortante = st.opcoes.verificaCortante;
  return c;
}

// Formwork measure: perimeter times height, with the height taken from metres to centimetres. A 20
// x 40 rectangle 3 m high gives 120 * 3 * 100 = 36000 cm². Types 2 and 4 reduce to 2 * bl + 2 *
// hl, the perimeter of the enclosing rectangle. An unknown type measures 0.
float MedidaForma(int32_t tipo, float bw, float h, float bl, float hl, float peDireito) {
  float p;
  switch (tipo) {
    case 1: p = 2 * h + 2 * bw; break;
    case 2: p = bw + h + bl + hl + (bl - bw) + (hl - h); break;
    case 3: p = 2 * h + bw + bl + 2 * (hl - h); break;
    case 4: p = 2 * bw + 2 * h + 2 * (bl - bw) + 2 * (hl - h); break;
    case 5: p = 3.1416f * bw; break;
    default: p = 0; break;
  }
  return p * peDireito * 100.0f;
}

namespace {

// A running value against its start: itself while not above the start, else
// rounded up to a whole number of `m`.
float arredonda(float x, float x0, float m) { return x <= x0 ? x : m * std::ceil(x / m); }

// Steps each search loop may take. A real section grows from its start to its
// largest size in a few dozen steps; sizes a damaged file holds (a largest
// flange of 1.6e32 cm, a step that rounds to almost nothing) would otherwise
// walk for millions of trials. At the cap the loop ends with its last trial.
constexpr int32_t kMaxPassosBusca = 200;


}  // namespace

// Runs the whole search for the column PILARREFERENCIA and returns 0, or 99 once something is
// refused. The record is written only at the end, so a refusal leaves the file as it was.
int32_t ResolvePilar(EstadoPilar& st) {
  const ConfiguracaoPilar& cfg = st.cfg;
  if (!st.ConfiguracaoUtilizavel()) return 99;  // told once, at the run's first design
  // Copied first because the record read further down replaces st.PILAR, and the starting sizes
  // and limits must come from the caller.
  const TPilarCalculo buf = st.PILAR;  // the caller's buffer: type choice, start and largest dimensions
  st.PISOREFERENCIA = st.achouPilar;
  if (st.PISOREFERENCIA < 0 || st.PISOREFERENCIA > st.Numero_de_Pisos - 2) {
    st.critica(cformat("Pilar %d não existe em nenhum piso.", buf.NumeroPilar));
    return 99;
  }
  if (!CarregaPiso(st, st.PISOREFERENCIA)) return 99;

  const float bw0 = buf.bw, h0 = buf.h, bl0 = buf.blinha;
  // Written as negated comparisons so that a NaN is refused too. bw must be positive because the
  // search divides by it; h and blinha may be 0.
  if (!(bw0 > 0.0f) || !(h0 >= 0.0f) || !(bl0 >= 0.0f)) {
    st.critica(cformat("Pilar %d com dimensões nulas ou negativas: seção não calculada.", buf.NumeroPilar));
    return 99;
  }
  auto tipoDoNo = [&](int32_t no) { return noValido(st, no) ? st.Pontos[std::size_t(no)].TipoSecao : 0; };
  std::vector<int32_t> tipos = {1, 2, 3, 4, 5};
  // TipoSecaoFixo acts only as a flag here: the single type to try is read from the node in the
  // point table.
  if (buf.TipoSecaoFixo != 0) tipos = {tipoDoNo(buf.NumeroDoPonto)};

  const float bm = cfg.bwmultipla, hm = cfg.hmultipla;
  // The column's own limit wins, then the configured one, then a multiple of the start: bw0 = 20
  // gives 100 here and 60 in the B set. The A limits cap rectangles and circles, the B limits cap
  // bw and h of the flanged types. An hmaxA of 0 means that the limit is worked out later from
  // each width.
  const float bwmaxA = buf.bwMaximo != 0 ? buf.bwMaximo : cfg.bw_max != 0 ? cfg.bw_max : 5 * bw0;
  const float hmaxA = buf.hMaximo != 0 ? buf.hMaximo : cfg.h_max != 0 ? cfg.h_max : 0.0f;
  const float bwmaxB = buf.bwMaximo != 0 ? buf.bwMaximo : cfg.bw_max != 0 ? cfg.bw_max : 3 * bw0;
  const float hmaxB = buf.hMaximo != 0 ? buf.hMaximo : cfg.h_max != 0 ? cfg.h_max : 3 * h0;
  // With h0 = 40, deltahhh = 5 and hm = 10, the 45 is above the start and rounds up to 50.
  const float hl0 = arredonda(h0 + cfg.deltahhh, h0, hm);

  RecordFile arq;
  const fs::path caminho = caminhoPilaresNivel(st.ObraEmUso, st.PISOREFERENCIA);
  // Opened for writing before the search, so a file that cannot be opened this way is refused
  // before any trial is made.
  if (!arq.open(caminho, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
    st.critica(" Não encontrou o arquivo de PILAR " + caminho.string());
    return 99;
  }
  st.NR_PILAR = arq.count();
  if (st.PILARREFERENCIA < 1 || st.PILARREFERENCIA > st.NR_PILAR || !arq.get(st.PILARREFERENCIA, st.PILAR)) {
    st.critica(cformat("Pilar %d: registro %d fora do arquivo do piso.", buf.NumeroPilar, st.PILARREFERENCIA));
    return 99;
  }
  TPilarCalculo& P = st.PILAR;
  if (P.AreaFerro == 0.0f) zerapilar(P);
  if (P.NumeroDoPonto < 0 || P.NumeroDoPonto > st.NumeroDePontos) {
    st.critica(cformat("Pilar %d: nó %d fora da tabela de pontos do piso.", P.NumeroPilar, P.NumeroDoPonto));
    return 99;
  }
  P.TipoSecaoFixo = st.Pontos[std::size_t(P.NumeroDoPonto)].TipoSecao;
  // Without a buckling length every trial would be a short column, whatever
  // its height: refused, as the screen's detailing refuses it.
  if (!(P.Flambagem > 0.0f)) {
    st.critica(cformat("Pilar P%d (nível %d): Comprimento de flambagem deve ser maior que ZERO.", P.NumeroPilar,
                       st.PISOREFERENCIA));
    return 99;
  }

  // Both hold the verdict of the latest trial. The loops read aceitavel to decide whether to keep
  // growing, and the cost step reads calculavel afterwards.
  bool aceitavel = false, calculavel = true;
  // One trial section: outline, properties, steel. False when the outline fails.
  auto ensaio = [&](int32_t t, float bw, float h, float bl, float hl) {
    P.TipoSecao = t;
    P.bw = bw;
    P.h = h;
    P.blinha = bl;
    P.hlinha = hl;
    if (GeraDesenhoPilar(st) > 0) return false;
    CalcAreaFlam(st);
    calculavel = AreaFerrolongPilar(st);
    aceitavel = calculavel && P.Lambda <= 94.0f && P.TaxaFerro <= cfg.per_max_pp;
    return true;
  };
  constexpr float kNada = std::numeric_limits<float>::quiet_NaN();  // no earlier value (never equal)

  TResultadoBusca& R = st.PResult;
  const int32_t nAlt = int32_t(tipos.size());
  for (int32_t i = 1; i <= nAlt; ++i) {
    const int32_t t = tipos[std::size_t(i - 1)];
    if (t == kSecaoRetangular || t == kSecaoCircular) {
      float bwRun = bw0, bwAnt = kNada;
      for (int32_t passo = 0; passo < kMaxPassosBusca; ++passo) {
        // The start is tried as given and only later values are rounded: with bw0 = 22 and both
        // step and multiple 5, the trials are 22, then 27 rounded to 30. The cap comes last, so a
        // limit that is no multiple can still be tried.
        const float bwU = std::min(bwmaxA, arredonda(bwRun, bw0, bm));
        if (bwU == bwAnt) break;  // bw no longer changes
        if (t == kSecaoCircular) {
          if (!ensaio(t, bwU, 0, 0, 0)) return 99;
        } else {
          // The height starts no lower than the width. For bwU = 35, h0 = 25 and hm = 10 it starts
          // at 40; the extra step covers a rounded product that falls below bwU.
          float hs = std::max(bwU, h0);
          if (bwU > h0) {
            hs = hm * std::ceil(hs / hm);
            if (hs < bwU) hs += hm;
          }
          const float hmax = hmaxA != 0 ? hmaxA : cfg.relmaxh_bw * std::max(bwU, h0);
          float hRun = hs, hAnt = kNada;
          for (int32_t passo = 0; passo < kMaxPassosBusca; ++passo) {
            float h = arredonda(hRun, hs, hm);
            // For bwU = 14 and h = 20 the area is 280, so h becomes 5 * ceil(25.71 / 5) = 30 when
            // hm = 5. The cap on the next line still wins over this minimum.
            if (st.opcoes.areaMinima360 && bwU * h < 360.0f) h = hm * std::ceil((360.0f / bwU) / hm);
            const float hU = std::min(hmax, h);
            if (hU == hAnt) break;  // h no longer changes
            st.cobri_ppativo = cfg.cobri_pp;
            if (st.opcoes.cobrimento30 && (bwU == 30.0f || hU == 30.0f) && st.cobri_ppativo < 4.0f)
              st.cobri_ppativo = 4.0f;
            if (!ensaio(t, bwU, hU, 0, 0)) {
              // The raised cover belongs to this trial only, so it is put back before leaving, as
              // it is after the height loop.
              st.cobri_ppativo = cfg.cobri_pp;
              return 99;
            }
            // Stops at the first section that passes or when the limit is reached. All heights are
            // tried for one width before the width grows.
            if (!(hmax > hU && !aceitavel)) break;
            hAnt = hU;
            hRun = hU + cfg.deltahhh;
          }
          st.cobri_ppativo = cfg.cobri_pp;
        }
        if (!(bwmaxA > bwU && !aceitavel)) break;
        bwAnt = bwU;
        bwRun = bwU + cfg.deltabwbw;
      }
    } else {
      // For flanged types bw and h grow together in the outer loop, and blinha and hlinha grow
      // together in the inner one, starting again for each new pair.
      float bwRun = bw0, hRun = h0, bwAnt = kNada, hAnt = kNada;
      for (int32_t passo = 0; passo < kMaxPassosBusca; ++passo) {
        const float bwU = std::min(bwmaxB, arredonda(bwRun, bw0, bm));
        const float hU = std::min(hmaxB, arredonda(hRun, h0, hm));
        if (bwU == bwAnt && hU == hAnt) break;  // bw and h no longer change
        float bws = std::max(bwU, bl0);
        if (bwU > bl0) bws = bm * std::ceil(bws / bm);
        float hs = std::max(hU, hl0);
        if (hU > hl0) hs = hm * std::ceil(hs / hm);
        // Without a limit of its own, the flange limit follows the current web, so it rises as bwU
        // and hU grow.
        const float blmax = buf.blinhaMaximo != 0 ? buf.blinhaMaximo : cfg.relmaxh_bw * bwU;
        const float hlmax = buf.hlinhaMaximo != 0 ? buf.hlinhaMaximo : cfg.relmaxh_bw * hU;
        float blRun = bws, hlRun = hs, blAnt = kNada, hlAnt = kNada;
        for (int32_t passo = 0; passo < kMaxPassosBusca; ++passo) {
          const float blU = std::min(blmax, arredonda(blRun, bws, bm));
          const float hlU = std::min(hlmax, arredonda(hlRun, hs, hm));
          if (blU == blAnt && hlU == hlAnt) break;  // bw' and h' no longer change
          if (!ensaio(t, bwU, hU, blU, hlU)) return 99;
          // One dimension may already sit at its limit while the other goes on growing, so both
          // must be exhausted before the loop gives up.
          if (!((hlmax > hlU || blmax > blU) && !aceitavel)) break;
          blAnt = blU;
          hlAnt = hlU;
          blRun = blU + cfg.deltabwbw;
          hlRun = hlU + cfg.deltahhh;
        }
        if (!((hmaxA > hU || bwmaxA > bwU) && !aceitavel)) break;
        bwAnt = bwU;
        hAnt = hU;
        bwRun = bwU + cfg.deltabwbw;
        hRun = hU + cfg.deltahhh;
      }
    }
    // The alternative of this type: its last trial.
    R.tipo[i] = t;
    R.taxa[i] = P.TaxaFerro;
    R.bw[i] = P.bw;
    R.h[i] = P.h;
    R.blinha[i] = P.blinha;
    R.hlinha[i] = P.hlinha;
    R.areaFerro[i] = P.AreaFerro;
    R.volume[i] = P.Volume;
    R.lambda[i] = P.Lambda;
    R.forma[i] = MedidaForma(t, P.bw, P.h, P.blinha, P.hlinha, P.PeDireitoPilar);
    const float indices[6] = {0, cfg.indice_ret, cfg.indice_ele, cfg.indice_te, cfg.indice_duplote,
                              cfg.indice_circular};
    const float indice = (t >= 1 && t <= 5) ? indices[t] : 0.0f;
    R.aceitavel[i] = aceitavel;
    // Concrete, formwork weighted by the type's index, and steel. Steel area times height in
    // centimetres is a volume: 10 cm² over 3 m gives 3000 cm³. A section that was designed but
    // rejected keeps its real cost; only one that could not be designed gets kCustoSemProjeto.
    R.custo[i] = calculavel ? static_cast<float>(double(P.Volume) * cfg.custo_conc +
                                                 double(R.forma[i]) * cfg.custo_forma * indice +
                                                 double(P.AreaFerro) * P.PeDireitoPilar * 100.0 * cfg.custo_ferro)
                            : kCustoSemProjeto;
  }
  // Least cost among the sections that pass: the acceptable alternatives by
  // ascending cost, then those whose last trial was rejected (too slender, too
  // much steel, not designable), by ascending cost among themselves; equal
  // costs in type order. A rejected section is cheap only because it failed.
  for (int32_t i = nAlt + 1; i <= 5; ++i) R.aceitavel[i] = false;
  for (int32_t i = 1; i <= 5; ++i) R.ordem[i] = i <= nAlt ? i : 0;
  // With costs 100 (rejected), 150 and 120 (both acceptable), the order is 3, 2, 1. Slot 0 and the
  // unused tail stay outside the sorted range.
  std::stable_sort(R.ordem.begin() + 1, R.ordem.begin() + 1 + nAlt, [&](int32_t a, int32_t b) {
    if (R.aceitavel[a] != R.aceitavel[b]) return R.aceitavel[a];
    return R.custo[a] < R.custo[b];
  });
  // This is a position in the PResult arrays. It equals the section type when all five were tried,
  // but is 1 for a fixed type.
  st.TipoAtivo = R.ordem[1];
  st.CustoAtivo = 1;
  // GeraDesenhoPilar left the node number here during the trials; from now on it is the column's
  // record number.
  st.IndicePilar = st.PILARREFERENCIA;
  // P still holds the last trial of the last type; the ranked alternatives are in PResult.
  if (!arq.put(st.PILARREFERENCIA, P)) {
    st.critica(" Não foi possível gravar o arquivo de PILAR " + caminho.string());
    return 99;
  }
  // Set only after the write succeeded, so PilarCalculada does not take the number of a column
  // whose record was not saved.
  st.PilarCalculada = st.PILARREFERENCIA;
  R.nivel = st.PISOREFERENCIA;
  R.numAlternativas = nAlt;
  return 0;
}

}  // namespace vz::colunex
