#include "shared/model/geracao.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "shared/checked.h"
#include "shared/textio.h"

namespace vz {

namespace fs = std::filesystem;

namespace {

// The project's point list holds positions the generation wrote, within
// +-kLimiteCoordenadaMm (a node enters inactive as its negated x, which
// INT_MIN does not have): the first point beyond them, 0 when there is none.
std::size_t pontoForaDosLimites(const std::vector<TPontoControle>& lista) {
  for (std::size_t k = 1; k < lista.size(); ++k)
    if (std::llabs(lista[k].x) > kLimiteCoordenadaMm || std::llabs(lista[k].y) > kLimiteCoordenadaMm) return k;
  return 0;
}

std::string listaDanificada(std::size_t k) {
  return cformat("A lista de pontos da obra está danificada: ponto %d fora dos limites.", int(k));
}

// A node as a new generation starts it from the project's point: inactive
// (x negated), TipoNo 2, TipoSecao 1.
TPontoCalculo noInicial(const TPontoControle& c) {
  TPontoCalculo p{};
  p.x = negaSatura(c.x);
  p.y = c.y;
  p.TipoNo = 2;
  p.TipoSecao = 1;
  return p;
}

}  // namespace

ResultadoSimples GeracaoModelo::abrirArquivos(bool recriar) {
  const fs::path pi = caminhoPilares(obra_, piso_);
  const fs::path pt = caminhoPontos(obra_, piso_);
  const fs::path lista = caminhoPontosObra(obra_);
  if (pi.empty() || pt.empty() || lista.empty()) return falhou("Obra ou piso inválido para o modelo de cálculo.");
  std::error_code ec;
  if (recriar) {
    fs::remove(pi, ec);
    fs::remove(pt, ec);
    if (!pilaresArq_.open(pi, sizeof(TPilarCalculo), RecordFile::Mode::ReadWriteCreate))
      return falhou("Não foi possível criar o arquivo " + pi.filename().string() + ".");
    if (!pilaresArq_.put(0, TPilarCalculo{}))
      return falhou("Não foi possível gravar o arquivo " + pi.filename().string() + ".");
  } else {
    // Reopening works on the node/column file the generation wrote: a missing
    // file is refused, never created empty (it would read as a floor of 0 nodes).
    std::error_code ec2;
    if (!fs::is_regular_file(pi, ec2))
      return falhou("Arquivo " + pi.filename().string() + " não encontrado: gere o modelo de cálculo do piso.");
    if (!pilaresArq_.open(pi, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite))
      return falhou("Não foi possível abrir o arquivo " + pi.filename().string() + ".");
  }
  if (!pontosObraArq_.open(lista, sizeof(TPontoControle), RecordFile::Mode::ReadWriteCreate))
    return falhou("Não foi possível abrir o arquivo " + lista.filename().string() + ".");
  return sucesso();
}

Resultado<int32_t> GeracaoModelo::iniciarEmMemoria(std::string_view obra, int piso, int32_t niveisDeCopias) {
  using R = Resultado<int32_t>;
  fechar();
  emMemoria_ = true;
  copiasPendentes_ = false;
  obra_ = std::string(obra);
  piso_ = piso;
  niveisDeCopias_ = niveisDeCopias;
  NumeroDePontos = 0;
  NumeroDeBarras = 0;
  pilaresMem_.assign(1, TPilarCalculo{});
  if (caminhoPilares(obra_, piso_).empty() || caminhoPontosObra(obra_).empty())
    return R::falha("Obra ou piso inválido para o modelo de cálculo.");
  auto lista = lerPontosObra(caminhoPontosObra(obra_));
  if (!lista) return R::falha(lista.erro());
  listaMem_ = std::move(*lista);
  // Same refusals as the generation on disk: a list the node table cannot hold,
  // or a position beyond what the generation writes (its negation, for an
  // inactive node, must exist).
  if (listaMem_.size() > std::size_t(kMaxPontosModelo) + 1)
    return R::falha(cformat("A lista de pontos da obra tem %d pontos: o limite é %d.",
                            int(listaMem_.size() - 1), kMaxPontosModelo));
  if (const std::size_t k = pontoForaDosLimites(listaMem_)) return R::falha(listaDanificada(k));
  const int32_t K = int32_t(listaMem_.size()) - 1;
  for (int32_t k = 1; k <= K; ++k) {
    Pontos[std::size_t(k)] = noInicial(listaMem_[std::size_t(k)]);
    if (auto r = gravarPilar(k, registroPilarPadrao(k)); !r) return R::falha(r.erro());
  }
  NumeroDePontos = K;
  return K;
}

std::string GeracaoModelo::conteudoPilares() const {
  std::string dados(sizeof(TPilarCalculo) * pilaresMem_.size(), '\0');
  for (std::size_t i = 1; i < pilaresMem_.size(); ++i)
    std::memcpy(&dados[sizeof(TPilarCalculo) * i], &pilaresMem_[i], sizeof(TPilarCalculo));
  return dados;
}

std::string GeracaoModelo::conteudoPontosObra() const {
  std::string dados(sizeof(TPontoControle) * std::max<std::size_t>(listaMem_.size(), 1), '\0');
  for (std::size_t i = 1; i < listaMem_.size(); ++i)
    std::memcpy(&dados[sizeof(TPontoControle) * i], &listaMem_[i], sizeof(TPontoControle));
  return dados;
}

const TPilarCalculo& GeracaoModelo::pilarEmMemoria(int32_t k) const {
  static const TPilarCalculo vazio{};
  if (k < 1 || std::size_t(k) >= pilaresMem_.size()) return vazio;
  return pilaresMem_[std::size_t(k)];
}

void GeracaoModelo::apagarCopiasPendentes() {
  if (copiasPendentes_) apagarCopiasPilares(obra_, niveisDeCopias_);
  copiasPendentes_ = false;
}

Resultado<int32_t> GeracaoModelo::iniciar(std::string_view obra, int piso, int32_t niveisDeCopias) {
  using R = Resultado<int32_t>;
  fechar();
  emMemoria_ = false;
  obra_ = std::string(obra);
  piso_ = piso;
  niveisDeCopias_ = niveisDeCopias;
  NumeroDePontos = 0;
  NumeroDeBarras = 0;
  // A project list the node table cannot hold is refused before the floor's
  // files are touched.
  const fs::path lista = caminhoPontosObra(obra_);
  if (!lista.empty() && recordCountOf(lista, sizeof(TPontoControle)) > kMaxPontosModelo)
    return R::falha(cformat("A lista de pontos da obra tem %d pontos: o limite é %d.",
                            recordCountOf(lista, sizeof(TPontoControle)), kMaxPontosModelo));
  if (!lista.empty()) {
    auto l = lerPontosObra(lista);
    if (!l) return R::falha(l.erro());
    if (const std::size_t k = pontoForaDosLimites(*l)) return R::falha(listaDanificada(k));
  }
  if (auto r = abrirArquivos(true); !r) return R::falha(r.erro());
  const int32_t K = pontosObraArq_.count();
  for (int32_t k = 1; k <= K; ++k) {
    TPontoControle c;
    if (!pontosObraArq_.get(k, c)) return R::falha(cformat("Erro de leitura no ponto %d da lista da obra.", k));
    Pontos[std::size_t(k)] = noInicial(c);
    if (auto r = gravarPilar(k, registroPilarPadrao(k)); !r) return R::falha(r.erro());
  }
  NumeroDePontos = K;
  return K;
}

ResultadoSimples GeracaoModelo::reabrir(std::string_view obra, int piso, int32_t niveisDeCopias) {
  fechar();
  emMemoria_ = false;
  obra_ = std::string(obra);
  piso_ = piso;
  niveisDeCopias_ = niveisDeCopias;
  return abrirArquivos(false);
}

void GeracaoModelo::fechar() {
  pilaresArq_.close();
  pontosObraArq_.close();
}

ResultadoSimples GeracaoModelo::gravarPontoObra(int32_t k, const TPontoControle& ponto) {
  if (emMemoria_) {
    if (k < 1 || k > kMaxPontosModelo) return falhou(cformat("Ponto %d fora da lista da obra.", k));
    if (std::size_t(k) >= listaMem_.size()) listaMem_.resize(std::size_t(k) + 1);
    listaMem_[std::size_t(k)] = ponto;
    return sucesso();
  }
  if (k < 1 || !pontosObraArq_.put(k, ponto) || !pontosObraArq_.flush())
    return falhou(cformat("Erro de gravação no ponto %d da lista da obra.", k));
  return sucesso();
}

ResultadoSimples GeracaoModelo::gravarPilar(int32_t k, const TPilarCalculo& registro) {
  if (emMemoria_) {
    if (k < 1 || k > kMaxPontosModelo) return falhou(cformat("Registro %d fora do arquivo de pilares.", k));
    if (std::size_t(k) >= pilaresMem_.size()) pilaresMem_.resize(std::size_t(k) + 1);
    pilaresMem_[std::size_t(k)] = registro;
    return sucesso();
  }
  if (k < 1 || !pilaresArq_.put(k, registro) || !pilaresArq_.flush())
    return falhou(cformat("Erro de gravação no registro %d do arquivo de pilares.", k));
  return sucesso();
}

Resultado<int32_t> GeracaoModelo::incluirPontos(double x, double y, int32_t tipoNo, int32_t pilar, float reservado,
                                                float larguraApoio, double carga) {
  using R = Resultado<int32_t>;
  if (pilar < 0 || (pilar >= 1 && std::size_t(pilar) >= pilares.size()))
    return R::falha(cformat("Pilar %d não existe na planta.", pilar));

  // 1. Section type of the column standing on the node.
  int32_t tipoSecao = 1;
  if ((tipoNo == 0 || tipoNo == 1) && pilar >= 1) tipoSecao = pilares[std::size_t(pilar)].TipoSecao;

  // 2. Plan position in truncated millimetres.
  const double xmm = x * 1000.0, ymm = y * 1000.0;
  if (!std::isfinite(xmm) || !std::isfinite(ymm) || std::fabs(xmm) > kLimiteCoordenadaMm ||
      std::fabs(ymm) > kLimiteCoordenadaMm)
    return R::falha("Coordenada fora dos limites do modelo de cálculo.");
  const int32_t X = int32_t(std::trunc(xmm));
  const int32_t Y = int32_t(std::trunc(ymm));

  // 3. The first active node within the tolerance wins at once; an inactive
  // one is remembered, the last found winning.
  int32_t inativo = 0;
  for (int32_t i = 1; i <= NumeroDePontos; ++i) {
    const TPontoCalculo& p = Pontos[std::size_t(i)];
    if (std::llabs(int64_t(std::llabs(p.x)) - X) <= kToleranciaNo &&
        std::llabs(int64_t(std::llabs(p.y)) - Y) <= kToleranciaNo) {
      if (p.x > 0) return i;
      inativo = i;
    }
  }

  int32_t k = 0;
  if (inativo != 0) {
    // 4. Re-activation: the node keeps its support width and reserved field.
    k = inativo;
    TPontoCalculo& p = Pontos[std::size_t(k)];
    p.x = absSatura(p.x);
    p.Auxiliar = reservado;
    p.NumeroPilar = tipoNo == 2 ? 0 : pilar;
    p.TipoNo = tipoNo;
    p.TipoSecao = tipoSecao;
  } else {
    // 5. A new node, also appended to the project node list.
    if (NumeroDePontos >= kMaxPontosModelo)
      return R::falha(cformat("O modelo do piso excede o limite de %d pontos.", kMaxPontosModelo));
    k = NumeroDePontos + 1;
    if (auto r = gravarPontoObra(k, TPontoControle{X, Y}); !r) return R::falha(r.erro());
    NumeroDePontos = k;
    TPontoCalculo& p = Pontos[std::size_t(k)];
    p = TPontoCalculo{};
    p.x = X;
    p.y = Y;
    p.NumeroPilar = tipoNo == 2 ? 0 : pilar;
    p.TipoNo = tipoNo;
    p.Reservado = 0;
    p.TipoSecao = tipoSecao;
    p.Auxiliar = reservado;
    p.LarguraApoio = larguraApoio;
  }

  // 6. Its node/column record.
  TPilarCalculo reg = registroPilarPadrao(pilar);
  const bool nasce = pilar >= 1 && pilares[std::size_t(pilar)].NasceNestePiso;
  if (tipoNo == 1 || nasce) {
    reg.PilarAtivo = 1;
    reg.BarraReferencia = NumeroDeBarras + 1;
    reg.NumeroDoPonto = k;
    if (nasce) Pontos[std::size_t(k)].TipoNo = 0;
  }
  reg.CargaNoPonto = float(carga);
  reg.TipoSecaoFixo = tipoSecao;
  reg.TipoSecao = tipoSecao;
  if (auto r = gravarPilar(k, reg); !r) return R::falha(r.erro());

  // 7. The column program rebuilds its level copies from the new records.
  if (emMemoria_) copiasPendentes_ = true;
  else apagarCopiasPilares(obra_, niveisDeCopias_);
  return k;
}

ResultadoSimples GeracaoModelo::IncluirBarras(const DadosBarra& d) {
  if (NumeroDeBarras >= kMaxBarrasModelo)
    return falhou(cformat("O modelo do piso excede o limite de %d barras.", kMaxBarrasModelo));
  if (d.PontoInicial < 1 || d.PontoInicial > NumeroDePontos || d.PontoFinal < 1 || d.PontoFinal > NumeroDePontos)
    return falhou(cformat("Barra entre os pontos %d e %d: ponto inexistente no modelo.", d.PontoInicial,
                          d.PontoFinal));
  const TPontoCalculo& a = Pontos[std::size_t(d.PontoInicial)];
  const TPontoCalculo& b = Pontos[std::size_t(d.PontoFinal)];
  // Length from the integer-millimetre node positions, in single precision.
  const float dx = float(absSatura(b.x)) - float(absSatura(a.x));
  const float dy = float(absSatura(b.y)) - float(absSatura(a.y));
  const float L = std::sqrt(dx * dx + dy * dy) / 1000.0f;

  const bool semParede = d.AlturaParede == 0.0f;
  // Area of the bar's openings, m² (widths and heights in metres).
  double S = 0.0;
  for (const AberturaDoPlano& ab : aberturas)
    if (ab.IndiceViga == d.IndiceViga && ab.Posicao == d.PosicaoNaViga) S += ab.Largura * double(ab.Altura);

  TBarraCalculo barra;
  barra.PontoInicial = d.PontoInicial;
  barra.PontoFinal = d.PontoFinal;
  barra.TipoParede = semParede ? 0 : d.TipoParede;
  barra.RevestimentoParede = semParede ? 0 : d.RevestimentoParede;
  barra.EspessuraParede = semParede ? 0.0 : double(std::min(d.LarguraAlma, 20.0f));
  barra.AlturaParede = double(d.AlturaParede);
  barra.EspessuraReboco = semParede ? 0.0 : double(d.EspessuraReboco);
  // Openings take their area off the wall: the wall's height net of them is
  // what is left of its area spread over the bar's length, in cm
  // (100 · S / L cm off). Openings larger than the wall leave no wall, never
  // a negative one; a bar of no length has no wall to take them from.
  barra.AlturaParedeLiquida = double(d.AlturaParede);
  if (S > 0.0 && L > 0.0f)
    barra.AlturaParedeLiquida = std::max(0.0, double(d.AlturaParede) - 100.0 * S / double(L));
  barra.IndiceViga = d.IndiceViga;
  barra.NumeroViga = d.NumeroViga;
  barra.Rebaixo = truncaSatura(d.Rebaixo);
  barra.PosicaoNaViga = d.PosicaoNaViga;
  barra.Laje1 = d.Laje1;
  barra.Laje2 = d.Laje2;
  barra.LadoLaje1 = d.LadoLaje1;
  barra.LadoLaje2 = d.LadoLaje2;
  barra.Comprimento = L;
  barra.CargaAdicional = double(d.CargaAdicional);
  barra.ReacaoLaje1 = double(d.ReacaoLaje1);
  barra.ReacaoLaje2 = double(d.ReacaoLaje2);

  ++NumeroDeBarras;
  Barras[std::size_t(NumeroDeBarras)] = barra;
  return sucesso();
}

ResultadoSimples GeracaoModelo::gravarArquivosBarras() {
  if (auto r = gravarBarrasRascunho(caminhoBarrasRascunho(obra_), Barras, NumeroDeBarras); !r) return r;
  return gravarBarras(caminhoBarras(obra_, piso_), Barras, NumeroDeBarras);
}

ResultadoSimples GeracaoModelo::gravarArquivoPontos() {
  return gravarPontos(caminhoPontos(obra_, piso_), Pontos, NumeroDePontos);
}

}  // namespace vz
