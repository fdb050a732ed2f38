/*
 * Turns a column record with known dimensions and loads into a detailed one, and carries results
 * from level to level down the building. CalcDetPilar is the core: it works on the shared
 * EstadoPilar, where each step reads what earlier ones left in PILAR and in the bar limits, and it
 * stores the record itself. DetalhaPilarNoNivel prepares that state for a single record, while
 * RotinaDetalhaPescoco prepares it for each column that borrows a section from above. CortaEsperas
 * only compares bar counts already stored, so it has to run after the detailing.
 */
#include "colunex/engine/detalhamento.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "colunex/engine/bars.h"
#include "colunex/engine/busca.h"
#include "colunex/engine/geometry.h"
#include "colunex/engine/pilares.h"
#include "shared/model/arquivos.h"
#include "shared/checked.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

// Checks run from general to particular and the first failure supplies the text. All four
// dimensions must be finite and within the limit, even those the type does not use, so a circle
// with a NaN h is refused. The flange comparisons are strict: an L with bw 20 and blinha 20 fails.
std::string CriticaSecao(const TPilarCalculo& p, int32_t tipo) {
  const float v[4] = {p.bw, p.h, p.blinha, p.hlinha};
  // Far above any column; keeps every count and drawing coordinate in range.
  constexpr float kMaiorDimensao = 10000.0f;  // cm
  for (float x : v)
    if (!std::isfinite(x) || std::fabs(x) > kMaiorDimensao)
      return cformat("Pilar P%d com dimensões inválidas.", p.NumeroPilar);
  switch (tipo) {
    case kSecaoCircular:
      if (!(p.bw > 0)) return cformat("Pilar P%d com diâmetro menor ou igual a ZERO.", p.NumeroPilar);
      return {};
    case kSecaoRetangular:
      if (!(p.bw > 0) || !(p.h > 0)) return cformat("Pilar P%d: Bw e H devem ser Maiores que ZERO.", p.NumeroPilar);
      return {};
    case kSecaoL:
    case kSecaoT:
    case kSecaoDuploT:
      if (!(p.bw > 0) || !(p.h > 0))
        return cformat("Pilar P%d: Bw e H devem ser Maiores que ZERO.", p.NumeroPilar);
      if (!(p.blinha > p.bw)) return cformat("Pilar P%d: Bw' deve maior que Bw.", p.NumeroPilar);
      if (!(p.hlinha > p.h)) return cformat("Pilar P%d: H' deve maior que H.", p.NumeroPilar);
      return {};
    default:
      return cformat("Pilar P%d com tipo de seção %d inválido.", p.NumeroPilar, tipo);
  }
}

namespace {

// Starts again from the configured cover on each call, so a value raised for one column does not
// stay for the next. With the option on, a side of exactly 30 raises 2.5 to 4.0; a cover of 4.5 is
// kept, and a side of 30.5 changes nothing.
void coberturaAtiva(EstadoPilar& st) {
  const TPilarCalculo& P = st.PILAR;
  st.cobri_ppativo = st.cfg.cobri_pp;
  if (st.opcoes.cobrimento30 && (P.h == 30.0f || P.bw == 30.0f) && st.cobri_ppativo < 4.0f) st.cobri_ppativo = 4.0f;
}

}  // namespace

// `tipo` must agree with P.TipoSecao: the checks and bar limits use the argument, while the bar
// choice reads the field. Both callers here keep them equal. Early returns leave the file
// untouched, though PILAR and the limits in `st` may already have changed.
int32_t CalcDetPilar(EstadoPilar& st, int32_t tipo, RecordFile& ArquivoPilar) {
  TPilarCalculo& P = st.PILAR;
  if (std::string c = CriticaSecao(P, tipo); !c.empty()) {
    st.critica(std::move(c));
    return 1;
  }
  if (GeraDesenhoPilar(st) > 0) {
    st.critica(cformat("Pilar sem seção definida  (P%d)", P.NumeroPilar));
    return st.erro != 0 ? st.erro : 99;
  }
  CalcAreaFlam(st);
  coberturaAtiva(st);
  if (!AreaFerrolongPilar(st)) {
    st.critica(cformat("Pilar P%d: a seção não pode ser dimensionada (armadura longitudinal).", P.NumeroPilar));
    return 99;
  }
  // The largest spacing is capped at twice bw: with 30 configured, bw 12 gives 24, while bw 20
  // allows 40 and so stays at 30.
  const float esp = std::min(static_cast<float>(st.cfg.esp_max_pp), 2.0f * P.bw);
  st.espemaxppnbr = esp;
  // Seeded with the limits already in the state, which are replaced only when LimitesDeBarras
  // returns true.
  LimitesBarras lim{st.Qtd_fi_minimo, st.Qtd_fi_maximo, st.Qtd_fi_medio};
  if (LimitesDeBarras(tipo, P.bw, P.h, P.blinha, P.hlinha, st.cobri_ppativo, esp, st.cfg.esp_min_pp, lim)) {
    st.Qtd_fi_minimo = lim.minimo;
    st.Qtd_fi_maximo = lim.maximo;
    st.Qtd_fi_medio = lim.medio;
  }
  P.AuxFerro = 0;
  coberturaAtiva(st);

  EntradaBitola e;
  e.As = P.AreaFerro;
  e.L = P.PeDireitoPilar;
  e.tipo = P.TipoSecao;
  e.qtdMaxima = st.Qtd_fi_maximo;
  e.qtdMinima = st.Qtd_fi_minimo;
  e.qtdMedia = st.Qtd_fi_medio;
  e.bitolaDefinida = st.BITOLADEFINIDA;
  e.bw = P.bw;
  e.h = P.h;
  e.blinha = P.blinha;
  e.hlinha = P.hlinha;
  e.cobrimento = st.cobri_ppativo;
  e.MomentoBw = P.MomentoBw;
  e.MomentoH = P.MomentoH;
  e.Area = P.Area;
  const ResultadoBitola r = EscolheBitolaPilar(st, e);  // its messages and FYD go through the state
  // Only a positive erro stops here. A negative one skips the copy below but still goes on to the
  // stirrups and the write, so the record is stored as detailed with its former bars.
  if (r.erro > 0) return r.erro;
  if (r.erro == 0) {  // As = 0 leaves the bars the record had
    P.BitolaFerro = r.BitolaFerro;
    P.QtdFerros = r.QtdFerros;
    P.CodigoFerro = r.CodigoFerro;
    P.ComprFerro = r.ComprFerro;
    P.Estribo1.Area = r.AreaEstribo;
    P.Estribo1.Bitola = r.BitolaEstribo;
    P.Estribo1.Espac = r.EspacEstribo;
    P.Estribo1.Qtd = r.QtdEstribos;
    P.Estribo1.Compr = r.ComprEstribo;
    P.Estribo2.Compr = r.ComprEstribo2;
  }
  // A positive length is what marks the second stirrup set as present. It then repeats the first
  // set's quantity, spacing, diameter and area; otherwise these are zeroed so no values from an
  // earlier detailing remain.
  if (P.Estribo2.Compr > 0) {
    P.Estribo2.Qtd = P.Estribo1.Qtd;
    P.Estribo2.Espac = P.Estribo1.Espac;
    P.Estribo2.Bitola = P.Estribo1.Bitola;
    P.Estribo2.Area = P.Estribo1.Area;
  } else {
    P.Estribo2.Qtd = 0;
    P.Estribo2.Espac = 0;
    P.Estribo2.Bitola = 0;
    P.Estribo2.Area = 0;
  }
  // Starters begin equal to the bar count; CortaEsperas may lower them later, so detailing a
  // column again undoes its cut.
  P.QtdEsperas = P.QtdFerros;
  P.Detalhado = 1;
  P.CargaDetalhada = P.CargaNoPiso;
  // Detalhado is set before the write so that it reaches the file. On failure it is cleared in the
  // buffer, which keeps RotinaDetalhaPescoco from handing this section to the level below.
  if (!ArquivoPilar.put(st.PILARREFERENCIA, P)) {
    P.Detalhado = 0;
    st.critica(cformat("Pilar P%d: não foi possível gravar o registro %d do arquivo de PILAR.", P.NumeroPilar,
                       st.PILARREFERENCIA));
    return 99;
  }
  return 0;
}

int32_t DetalhaPilarNoNivel(EstadoPilar& st, int32_t nivel, int32_t registro) {
  // The last valid level is Numero_de_Pisos - 2: with 5, levels 0 to 3 exist, the same range
  // abreNiveis opens.
  if (nivel < 0 || nivel > st.Numero_de_Pisos - 2) {
    st.critica(cformat("Nível %d fora dos níveis da obra.", nivel));
    return 99;
  }
  if (!CarregaPiso(st, nivel)) return 99;
  const fs::path caminho = caminhoPilaresNivel(st.ObraEmUso, nivel);
  RecordFile arq;
  if (!arq.open(caminho, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
    st.critica(" Não encontrou o arquivo de PILAR " + caminho.string());
    return 99;
  }
  st.NR_PILAR = arq.count();
  // Records count from 1. The range is tested first, so PILAR is not read into for a number
  // outside the file.
  if (registro < 1 || registro > st.NR_PILAR || !arq.get(registro, st.PILAR)) {
    st.critica(cformat("Registro %d fora do arquivo de PILAR do nível %d.", registro, nivel));
    return 99;
  }
  st.PILARREFERENCIA = registro;
  return CalcDetPilar(st, st.PILAR.TipoSecao, arq);
}

namespace {

// The working copies of every level, opened before a walk changes any of them.
// False (after naming the file) when one cannot be opened.
bool abreNiveis(EstadoPilar& st, std::vector<RecordFile>& arqs, int32_t& maxRegistros) {
  // Held at zero so that an empty project gives no files rather than a negative size turned into a
  // huge one.
  const int32_t niveis = std::max(st.Numero_de_Pisos - 1, 0);
  arqs.clear();
  arqs.resize(std::size_t(niveis));
  maxRegistros = 0;
  for (int32_t n = 0; n < niveis; ++n) {
    const fs::path caminho = caminhoPilaresNivel(st.ObraEmUso, n);
    if (!arqs[std::size_t(n)].open(caminho, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
      st.MensagemDeErro = " Não encontrou o arquivo de PILAR " + caminho.string();
      st.NomeDaJanela = kTituloCritica;
      st.MostraMsgComposta();
      return false;
    }
    // The longest file sizes the callers' per-column tables, as levels may hold different numbers
    // of records.
    maxRegistros = std::max(maxRegistros, arqs[std::size_t(n)].count());
  }
  return true;
}

// What the collar carries down from the level above.
struct SecaoCarregada {
  int32_t tipo = 0;
  float bw = 0, h = 0, blinha = 0, hlinha = 0;
  int32_t bitola = 0, qtd = 0;
  bool temSecao() const { return bw > 0 && tipo > 0; }
};

// A record not marked as detailed yields an empty section, which temSecao rejects, so nothing is
// passed down from it.
SecaoCarregada secaoDe(const TPilarCalculo& p) {
  if (p.Detalhado != 1) return {};
  return {p.TipoSecao, p.bw, p.h, p.blinha, p.hlinha, p.BitolaFerro, p.QtdFerros};
}

}  // namespace

void RotinaDetalhaPescoco(EstadoPilar& st) {
  std::vector<RecordFile> arqs;
  int32_t maxRegistros = 0;
  if (!abreNiveis(st, arqs, maxRegistros)) return;
  const int32_t fundacao = int32_t(arqs.size()) - 1;
  // One extra entry because columns are indexed from 1.
  std::vector<SecaoCarregada> carregada(std::size_t(maxRegistros) + 1);
  // Level by level from the top, each column carrying its own state: the same
  // records as column by column, with each level's floor read once. The
  // forced-diameter code and the active column are left as the column-by-column
  // walk leaves them: those of the last column (then its lowest level) that set
  // them.
  std::vector<int32_t> codigoDaColuna(std::size_t(maxRegistros) + 1, 0);
  int32_t ultimaComCodigo = 0, ultimaDetalhada = 0;
  for (int32_t nivel = 0; nivel <= fundacao; ++nivel) {
    RecordFile& arq = arqs[std::size_t(nivel)];
    st.NR_PILAR = arq.count();
    bool pisoLido = false, pisoOk = false;
    for (int32_t col = 1; col <= st.NR_PILAR; ++col) {
      TPilarCalculo p;
      // Skipping an absent column leaves its carried section alone, so it crosses the gap:
      // detailed at level 0, absent at 1 and undetailed at 2, the column takes level 0's section
      // at level 2.
      if (!arq.get(col, p) || p.ExisteNoPiso == 0) continue;
      SecaoCarregada& c = carregada[std::size_t(col)];
      // A detailed level above the foundation becomes the new source and is not changed. The
      // foundation is redone even if already detailed, provided a section was carried; without
      // one, any level just offers its own.
      if ((p.Detalhado == 1 && nivel != fundacao) || !c.temSecao()) {
        c = secaoDe(p);
        continue;
      }
      p.TipoSecao = c.tipo;
      p.bw = c.bw;
      p.h = c.h;
      p.blinha = c.blinha;
      p.hlinha = c.hlinha;
      // Must be set before CalcDetPilar, which passes it to the bar choice as bitolaDefinida.
      st.BITOLADEFINIDA = negaSatura(c.bitola);
      codigoDaColuna[std::size_t(col)] = st.BITOLADEFINIDA;
      ultimaComCodigo = std::max(ultimaComCodigo, col);
      if ((p.TipoNo == 0 || p.TipoNo == 1) && p.BarraReferencia != 0) {
        ultimaDetalhada = std::max(ultimaDetalhada, col);
        if (!pisoLido) {
          // Marked before the load, so a floor that fails is tried and reported once per level,
          // not once per column.
          pisoLido = true;
          pisoOk = CarregaPiso(st, nivel);  // a missing floor file is named and the walk goes on
        }
        st.PILARREFERENCIA = col;
        st.PILAR = p;
        if (pisoOk) CalcDetPilar(st, c.tipo, arq);
        p = st.PILAR;
        // The count is raised after CalcDetPilar has stored the record, hence the second write: 8
        // bars chosen under a level with 12 become 12.
        if (p.QtdFerros < c.qtd) p.QtdFerros = c.qtd;
        if (!arq.put(col, p))
          st.critica(cformat("Pilar P%d: não foi possível gravar o registro %d do arquivo de PILAR.", p.NumeroPilar,
                             col));
      }
      // The next level down inherits from this result, including the raised count. If the record
      // is still not detailed, the carried section becomes empty and the borrowing stops until a
      // detailed level is met.
      c = secaoDe(p);
    }
  }
  // The highest column number wins, not the last one processed: if column 7 set its code at level
  // 1 and column 2 at level 3, column 7's remains.
  if (ultimaComCodigo > 0) st.BITOLADEFINIDA = codigoDaColuna[std::size_t(ultimaComCodigo)];
  if (ultimaDetalhada > 0) st.PILARREFERENCIA = ultimaDetalhada;
}

void CortaEsperas(EstadoPilar& st) {
  std::vector<RecordFile> arqs;
  int32_t maxRegistros = 0;
  if (!abreNiveis(st, arqs, maxRegistros)) return;
  std::vector<int32_t> carregada(std::size_t(maxRegistros) + 1, 0);
  for (std::size_t nivel = 0; nivel < arqs.size(); ++nivel) {
    RecordFile& arq = arqs[nivel];
    const int32_t n = arq.count();
    for (int32_t col = 1; col <= n; ++col) {
      TPilarCalculo p;
      if (!arq.get(col, p) || p.ExisteNoPiso == 0) continue;
      int32_t& c = carregada[std::size_t(col)];
      // For detailed levels with 8, 12 and 10 bars from the top, the second gets 8 starters and
      // the third is not cut, since 10 does not exceed 12.
      if (p.Detalhado == 1 && c > 0 && p.QtdFerros > c) {
        p.QtdEsperas = c;
        if (!arq.put(col, p))
          st.critica(cformat("Pilar P%d: não foi possível gravar o registro %d do arquivo de PILAR.", p.NumeroPilar,
                             col));
      }
      // Carries the full bar count, not the cut starters. A standing but undetailed level resets
      // it to 0, so the level beneath is not cut.
      c = p.Detalhado == 1 ? p.QtdFerros : 0;
    }
  }
}

}  // namespace vz::colunex
