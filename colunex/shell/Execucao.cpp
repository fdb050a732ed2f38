#include "colunex/shell/Execucao.h"

#include <algorithm>
#include <map>
#include <set>

#include "colunex/engine/busca.h"
#include "colunex/engine/desenho.h"
#include "colunex/engine/detalhamento.h"
#include "colunex/engine/geometry.h"
#include "colunex/engine/pilares.h"
#include "colunex/shell/Inicio.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/viewer/dxf.h"
#include "shared/checked.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

int32_t DetalhaSemBarras::detalha(EstadoPilar& st, RecordFile& arquivo, int32_t tipo) {
  TPilarCalculo& P = st.PILAR;
  P.TipoSecao = tipo;
  if (GeraDesenhoPilar(st) > 0) {
    st.critica("Pilar sem seção definida  ");
    return st.erro ? st.erro : 99;
  }
  CalcAreaFlam(st);
  st.cobri_ppativo = st.cfg.cobri_pp;
  if (st.opcoes.cobrimento30 && (P.h == 30.0f || P.bw == 30.0f) && st.cobri_ppativo < 4.0f) st.cobri_ppativo = 4.0f;
  AreaFerrolongPilar(st);
  st.cobri_ppativo = st.cfg.cobri_pp;
  P.Detalhado = 0;
  if (!arquivo.put(st.PILARREFERENCIA, P)) {
    st.critica(cformat("Não foi possível gravar o pilar %d no arquivo do piso %d.", P.NumeroPilar, st.PISOREFERENCIA));
    return 99;
  }
  return 0;
}

int32_t DetalhaComBarras::detalha(EstadoPilar& st, RecordFile& arquivo, int32_t tipo) {
  return CalcDetPilar(st, tipo, arquivo);
}

void LimpaDesenhos(EstadoColunex& s) {
  const std::string& obra = s.eng.ObraEmUso;
  const fs::path indice = caminhoIndiceDesenhos(obra);
  std::error_code ec;
  if (indice.empty() || !fs::exists(indice, ec)) return;
  for (const auto& [nivel, pilar] : LeIndiceDesenhos(indice)) {
    if (nivel < 0) break;
    fs::remove(caminhoDesenhoPilar(obra, nivel, pilar), ec);
    // The DXF file the export made of this drawing.
    fs::remove(caminhoDxfDoDesenho(obra, caminhoDesenhoPilar(obra, nivel, pilar).filename().string()), ec);
  }
  fs::remove(indice, ec);
}

void AplicaAlternativa(const EstadoPilar& st, int32_t posicao, TPilarCalculo& p) {
  const TResultadoBusca& R = st.PResult;
  if (posicao < 1 || posicao > std::max(R.numAlternativas, 1)) posicao = 1;
  const int32_t a = R.ordem[std::size_t(posicao)];
  if (a < 1 || a > 5) return;
  p.TipoSecao = R.tipo[std::size_t(a)];
  p.bw = R.bw[std::size_t(a)];
  p.h = R.h[std::size_t(a)];
  p.blinha = R.blinha[std::size_t(a)];
  p.hlinha = R.hlinha[std::size_t(a)];
}

void LimitaDimensoes(TPilarCalculo& P) {
  P.bw = std::max(P.bw, P.bwMinimo);
  P.h = std::max(P.h, P.hMinimo);
  P.blinha = std::max(P.blinha, P.blinhaMinimo);
  // A largest size caps the size; it does not replace it.
  if (P.bwMaximo > 0) P.bw = std::min(P.bw, P.bwMaximo);
  if (P.hMaximo > 0) P.h = std::min(P.h, P.hMaximo);
  if (P.blinhaMaximo > 0) P.blinha = std::min(P.blinha, P.blinhaMaximo);
}

namespace {

void fechaTela(EstadoColunex& s) {
  if (s.eprimeiro) {
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
  }
  s.eprimeiro = 0;
}

// A level whose column has no buckling length is not designed: a length of 0
// would take it as a short column whatever its height.
bool semFlambagem(EstadoPilar& e, int32_t nivel) {
  if (e.PILAR.Flambagem > 0.0f) return false;
  e.critica(cformat("Pilar P%d (nível %d): Comprimento de flambagem deve ser maior que ZERO.", e.PILAR.NumeroPilar,
                    nivel));
  return true;
}

bool semSecao(EstadoColunex& s) {
  const TPilarCalculo& P = s.eng.PILAR;
  if (P.TipoNo > 1 || P.BarraReferencia == 0) {
    s.eng.critica("Pilar que esta sendo calculado, sem seção definida.");
    return true;
  }
  return false;
}

// Opens level n's working copy and reads record PILARREFERENCIA into PILAR (bar
// fields cleared when it holds no steel). False when the file or the record is
// not there; `faltou` tells a missing file apart.
bool abreRegistro(EstadoPilar& e, int32_t n, RecordFile& f, bool& faltou) {
  faltou = false;
  if (!f.open(caminhoPilaresNivel(e.ObraEmUso, n), sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
    faltou = true;
    return false;
  }
  e.NR_PILAR = f.count();
  if (e.PILARREFERENCIA < 1 || e.PILARREFERENCIA > e.NR_PILAR) return false;
  TPilarCalculo p;
  if (!f.get(e.PILARREFERENCIA, p)) return false;
  if (p.AreaFerro == 0.0f) zerapilar(p);
  e.PILAR = p;
  return true;
}

// The level walk behind the runs.
class Caminhada {
 public:
  Caminhada(EstadoColunex& s, Detalhador& d, RegistroExecucao* r) : s_(s), e_(s.eng), det_(d), reg_(r) {}

  int32_t detalhaComEscalada(RecordFile& f, bool mesmaArea, float a, int32_t q, int32_t p) {
    int32_t r = det_.detalha(e_, f, e_.PILAR.TipoSecao);
    while (r == 0 && det_.escolheBarras()) {
      const TPilarCalculo& P = e_.PILAR;
      const bool maisBarras = P.QtdFerros > q;
      const bool escala = mesmaArea ? (P.Area == a && P.BitolaFerro <= p && maisBarras) : maisBarras;
      if (!escala || somaSatura(P.BitolaFerro, 1) > 9) break;
      e_.BITOLADEFINIDA = negaSatura(somaSatura(P.BitolaFerro, 1));
      r = det_.detalha(e_, f, e_.PILAR.TipoSecao);
    }
    if (r == 0 && reg_) reg_->niveisDetalhados.push_back(e_.PISOREFERENCIA);
    return r;
  }

  // Walk from level achouPilar up to level 0 after the first search.
  int32_t sobe() {
    float a = 0;
    int32_t q = 0, p = 0, n = 0;
    for (int32_t L = e_.achouPilar; L >= 0; --L) {
      if (!CarregaPiso(e_, L)) return 0;
      ++n;
      RecordFile f;
      bool faltou = false;
      if (!abreRegistro(e_, L, f, faltou)) {
        if (faltou) {
          e_.critica("Não encontrou o arquivo de PILAR " + caminhoPilaresNivel(e_.ObraEmUso, L).string());
          return 0;
        }
        continue;
      }
      if (e_.PILAR.ExisteNoPiso == 0) continue;
      e_.BITOLADEFINIDA = 0;
      e_.PISOREFERENCIA = L;
      TPilarCalculo& P = e_.PILAR;
      bool mesmaArea;
      if (n > e_.cfg.reduzcada) {
        AplicaAlternativa(e_, 1, P);
        P.TipoSecaoFixo = P.TipoSecao;
        if (semSecao(s_)) return 99;
        f.close();
        e_.achouPilar = e_.achouPilarUm = L;
        if (ResolvePilar(e_) != 0) return 99;
        if (reg_) reg_->niveisBuscados.push_back(L);
        e_.PISOREFERENCIA = L;
        if (!abreRegistro(e_, L, f, faltou)) return 99;
        // The least-cost alternative of this search is the section detailed.
        AplicaAlternativa(e_, 1, P);
        mesmaArea = false;
        n = 1;
      } else {
        TPilarCalculo alt = P;
        AplicaAlternativa(e_, 1, alt);
        const int32_t t = alt.TipoSecao;
        if (P.TipoSecaoFixo != 0 && P.TipoSecaoFixo != t) {
          const bool fixa = P.bwMinimo == P.bwMaximo && P.hMinimo == P.hMaximo && P.blinhaMinimo == P.blinhaMaximo &&
                            VerificaSecaoTexto(P.TipoSecaoFixo, P.bwMaximo, P.hMaximo, P.blinhaMaximo,
                                               P.hlinhaMaximo).empty();
          if (fixa) {
            P.TipoSecao = P.TipoSecaoFixo;
            P.bw = P.bwMaximo;
            P.h = P.hMaximo;
            P.blinha = P.blinhaMaximo;
            P.hlinha = P.hlinhaMaximo;
          } else {
            e_.MensagemDeErro = cformat("Erro nos dados da Seção [%d], ponto %d .", L, e_.PILARREFERENCIA);
            e_.NomeDaJanela = kTituloCritica;
            e_.MostraMsgComposta();
            P.TipoSecao = t;
            P.bw = alt.bw, P.h = alt.h, P.blinha = alt.blinha, P.hlinha = alt.hlinha;
          }
        } else {
          P.TipoSecao = t;
          P.bw = alt.bw, P.h = alt.h, P.blinha = alt.blinha, P.hlinha = alt.hlinha;
          LimitaDimensoes(P);
        }
        if (semSecao(s_)) return 99;
        if (semFlambagem(e_, L)) {
          if (reg_) ++reg_->falhas;
          continue;
        }
        mesmaArea = true;
      }
      if (detalhaComEscalada(f, mesmaArea, a, q, p) != 0) {
        if (reg_) ++reg_->falhas;
      }
      a = P.Area;
      q = P.QtdFerros;
      p = P.BitolaFerro;
    }
    return 0;
  }

 private:
  EstadoColunex& s_;
  EstadoPilar& e_;
  Detalhador& det_;
  RegistroExecucao* reg_;
};

}  // namespace

int32_t ReprojetaNoPiso(EstadoColunex& s, Detalhador& det, RegistroExecucao* reg, int32_t bitola) {
  EstadoPilar& e = s.eng;
  s.ComandoAtivo = 602;
  if (e.PILARREFERENCIA == 0) return 99;
  fechaTela(s);
  const int32_t L = e.PISOREFERENCIA;
  RecordFile f;
  bool faltou = false;
  if (!abreRegistro(e, L, f, faltou) || e.PILAR.ExisteNoPiso == 0) return 99;
  f.close();
  e.achouPilar = e.achouPilarUm = L;
  if (ResolvePilar(e) != 0) return 99;
  if (reg) reg->niveisBuscados.push_back(L);
  e.PISOREFERENCIA = L;
  if (!CarregaPiso(e, L) || !abreRegistro(e, L, f, faltou)) return 99;
  e.CustoAtivo = 1;
  AplicaAlternativa(e, 1, e.PILAR);
  LimitaDimensoes(e.PILAR);
  if (semSecao(s)) return 99;
  e.BITOLADEFINIDA = bitola;
  const int32_t r = det.detalha(e, f, e.PILAR.TipoSecao);
  if (r == 0 && reg) reg->niveisDetalhados.push_back(L);
  e.PilarCalculada = e.PILARREFERENCIA;
  return r;
}

int32_t ProjetaPilarTodosPisos(EstadoColunex& s, Detalhador& det, RegistroExecucao* reg) {
  EstadoPilar& e = s.eng;
  s.ComandoAtivo = 601;
  if (e.PILARREFERENCIA == 0) return 99;
  fechaTela(s);
  // The walk starts on the lowest level above the foundation level that holds
  // the column (PILAR then holds its record there); the foundation level is
  // left to the collar, unless the column stands there alone.
  ProcuraPrimeiroPilar(e);
  if (e.achouPilar < 0) {
    e.critica("Pilar que esta sendo calculado, sem seção definida.");
    return 99;
  }
  if (e.achouPilar == e.achouPilarUm) {
    e.PISOREFERENCIA = e.achouPilar;
    return ReprojetaNoPiso(s, det, reg);
  }
  if (ResolvePilar(e) != 0) return 99;
  if (reg) reg->niveisBuscados.push_back(e.achouPilar);
  const int32_t r = Caminhada(s, det, reg).sobe();
  e.PilarCalculada = 0;
  return r;
}

int32_t NumeroMostrado(const EstadoColunex& s) {
  const TPilarCalculo& P = s.eng.PILAR;
  return s.eng.PILARREFERENCIA >= 1 && P.ExisteNoPiso != 0 ? P.NumeroPilar : 0;
}

bool CalculaTodos(EstadoColunex& s, Detalhador& det, const Progresso& progresso, RegistroExecucao* reg) {
  EstadoPilar& e = s.eng;
  const int32_t inicio = NumeroMostrado(s);
  if (inicio == 0) {
    e.critica("Posicione no Pilar (1) em qualquer dos Pisos");
    return false;
  }
  const int32_t nivelAtivo = e.PISOREFERENCIA, pilarAtivo = e.PILARREFERENCIA;
  fechaTela(s);
  // From the active column forward by column number: each column number's
  // records on the designed levels, the active record first. A column that
  // stands only on some levels is reached all the same.
  std::map<int32_t, std::vector<int32_t>> porNumero;  // column number -> records, in level order
  for (int32_t n = 0; n <= s.ultimoNivelCalculado(); ++n) {
    auto r = lerPilares(caminhoPilaresNivel(e.ObraEmUso, n));
    if (!r) continue;
    for (std::size_t k = 1; k < r->size(); ++k) {
      const TPilarCalculo& p = (*r)[k];
      if (p.ExisteNoPiso == 0 || p.NumeroPilar < inicio) continue;
      auto& v = porNumero[p.NumeroPilar];
      if (std::find(v.begin(), v.end(), int32_t(k)) == v.end()) v.push_back(int32_t(k));
    }
  }
  std::vector<int32_t> registros = {pilarAtivo};
  for (const auto& [numero, v] : porNumero)
    for (int32_t k : v)
      if (std::find(registros.begin(), registros.end(), k) == registros.end()) registros.push_back(k);
  int32_t feitos = 0;
  bool algum = false;
  for (int32_t k : registros) {
    e.PILARREFERENCIA = k;
    if (ProjetaPilarTodosPisos(s, det, reg) == 0) {
      algum = true;
      if (reg) ++reg->pilaresCalculados;
    }
    if (reg) reg->pilares.push_back(k);
    if (progresso) progresso(++feitos, int32_t(registros.size()));
  }
  e.PISOREFERENCIA = nivelAtivo;
  e.PILARREFERENCIA = pilarAtivo;
  e.PilarCalculada = 0;
  return algum;
}

int32_t CalculaPilarAtivo(EstadoColunex& s, Detalhador& det, const SecaoTela& x, bool areaMinima360) {
  EstadoPilar& e = s.eng;
  if (VerificaSecao(e, x.tipo, x.bw, x.h, x.blinha, x.hlinha) != 0) return 99;
  if (x.tipo == kSecaoRetangular && areaMinima360 && x.bw * x.h < 360.0f)
    e.critica("Pilar com área menor que 360 cm2");
  if (x.flambagem == 0.0f) {
    e.critica("Comprimento de flambagem deve ser maior que ZERO");
    return 99;
  }
  TPilarCalculo& P = e.PILAR;
  if (P.PeDireitoPilar > x.flambagem) e.critica("Flambagem menor que altura do Piso, Verifique se Ok?");
  if (P.TipoNo <= 1 && (P.BarraReferencia == 0 || P.NumeroDoPonto == 0)) {
    e.critica("Posição do Pilar em relação às barras indefinida");
    return 99;
  }
  P.bw = x.bw, P.h = x.h, P.blinha = x.blinha, P.hlinha = x.hlinha;
  P.TipoSecao = x.tipo;
  if (x.tipo == 0) return 99;
  P.Flambagem = x.flambagem;
  if (x.bw == 0.0f || P.TipoNo > 1 || P.BarraReferencia == 0) {
    e.critica("Pilar que esta sendo calculado, sem seção definida.");
    return 99;
  }
  if (!CarregaPiso(e, e.PISOREFERENCIA)) return 99;
  // The screen's files may have been closed by a report: the record is written
  // through the level's own file, opened here.
  RecordFile f;
  if (!f.open(caminhoPilaresNivel(e.ObraEmUso, e.PISOREFERENCIA), sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite) ||
      e.PILARREFERENCIA < 1 || e.PILARREFERENCIA > f.count()) {
    e.critica("Não encontrou o arquivo de PILAR " + caminhoPilaresNivel(e.ObraEmUso, e.PISOREFERENCIA).string());
    return 99;
  }
  return det.detalha(e, f, x.tipo);
}

bool GravaCargasFundacao(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  TextWriter w;
  w.printf("%d\n", e.Numero_de_Pisos);
  float acumulada = 0;
  // Load each column brought down so far (sum of its CargaNoPiso, kgf), by
  // column number, and the columns standing on the level above.
  std::map<int32_t, float> descida;
  std::set<int32_t> acima;
  for (int32_t n = 0; n <= e.Numero_de_Pisos - 2; ++n) {
    float carga = 0;
    std::set<int32_t> aqui;
    const auto r = lerPilares(caminhoPilaresNivel(e.ObraEmUso, n));
    if (r)
      for (std::size_t k = 1; k < r->size(); ++k) {
        const TPilarCalculo& P = (*r)[k];
        if (P.ExisteNoPiso == 0) continue;
        carga += P.CargaNoPiso;
        descida[P.NumeroPilar] += P.CargaNoPiso;
        aqui.insert(P.NumeroPilar);
      }
    // A column of the level above that stops here standing on a beam (its
    // node without a column below, as the beam program takes it) hands its
    // load to that beam, and the beam's reactions at the columns below are
    // already in this level's load: the level adds only its own floor's load.
    if (r) {
      std::set<int32_t> descontadas;
      if (auto pontos = lerPontos(caminhoPontos(e.ObraEmUso, convertepi(e, n))))
        for (std::size_t k = 1; k < r->size() && k < pontos->size(); ++k) {
          const TPontoCalculo& no = (*pontos)[k];
          const int32_t c = no.NumeroPilar;
          if (no.x <= 0 || c < 1 || (*r)[k].TipoNoCalculado != 0) continue;
          if (acima.count(c) && !aqui.count(c) && descontadas.insert(c).second) carga -= descida[c];
        }
    }
    acima = std::move(aqui);
    acumulada += carga;
    w.printf("%f\n%f\n", double(carga), double(acumulada));
  }
  const fs::path p = obraFile(e.ObraEmUso, e.ObraEmUso + "FV.EG");
  std::string err;
  if (!w.commit(p, &err)) {
    e.critica("Não foi possível gravar o arquivo " + p.string() + (err.empty() ? "" : ": " + err));
    return false;
  }
  return true;
}

bool CopiaResultados(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  fechaTela(s);
  for (int32_t t = 1; t <= e.NumeroDePisos; ++t) {
    const int32_t n = nivelDoPiso(e, t);
    if (n < 0) continue;
    if (!AtualizaArquivoP(e, caminhoPilares(e.ObraEmUso, t), caminhoPilaresNivel(e.ObraEmUso, n))) return false;
  }
  return true;
}

}  // namespace vz::colunex
