#include "plantor/architecture/DxfImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "plantor/architecture/DxfReader.h"
#include "shared/encoding.h"
#include "shared/textio.h"

namespace vz::plantor {

namespace {

constexpr double kExtremoInicial = 999999990;
constexpr std::size_t kMaxNomeLayer = sizeof(TLayerDxf::nome) - 1;  // 59
constexpr std::size_t kMaxTexto = sizeof(TTextoDxf::texto) - 1;     // 79

struct Papel {
  std::string_view palavra;
  int32_t alvo;
  int32_t PlantorState::*global;
};
// In the order the roles are tested; a later new layer that matches replaces
// an earlier one.
constexpr Papel kPapeis[7] = {
    {"ESCALA", 6, &PlantorState::NumeroLayerEscala}, {"PILAR", 5, &PlantorState::NumeroLayerPilar},
    {"PORTA", 5, &PlantorState::NumeroLayerPorta},   {"JANEL", 5, &PlantorState::NumeroLayerJanela},
    {"LAJES", 5, &PlantorState::NumeroLayerLaje},    {"VIGA", 4, &PlantorState::NumeroLayerViga},
    {"PAREDE", 6, &PlantorState::NumeroLayerParede},
};

// Memory a buffer is about to be filled with is mapped by the kernel a page
// at a time on its first write, each a trap of its own (the cost of a first
// import into a new process); asked for in one call, the pages come at once.
// Contents are not changed; a kernel without the request leaves it to the
// first writes.
void mapeiaPaginas(const void* p, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
  static const std::uintptr_t pagina = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const std::uintptr_t a = (std::uintptr_t(p) + pagina - 1) & ~(pagina - 1);
  const std::uintptr_t b = (std::uintptr_t(p) + n) & ~(pagina - 1);
  if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)n;
#endif
}

template <class V>
void reservaMapeado(V& v, std::size_t n) {
  if (v.capacity() >= n) return;  // memory of an earlier import or of the preparation
  v.reserve(n);
  mapeiaPaginas(v.data(), v.capacity() * sizeof(typename V::value_type));
}

void chama(const std::function<void()>& f) {
  if (f) f();
}

// The drawing as read, before it reaches the tables. Entities are kept in
// file order at index + 1 of their table.
struct Estagio {
  std::vector<TLinhaDxf> linhas;
  std::vector<TCirculoDxf> circulos;
  std::vector<TArcoDxf> arcos;
  std::vector<TPolilineDxf> polilinhas;
  std::vector<TLadoPoliline> lados;  // the pool from entry 1
  std::vector<TTextoDxf> textos;
  std::vector<TLayerDxf> layers;
  std::vector<std::string> nomes;  // the layers' names, for the lookup
  std::array<int32_t, 7> papeis{};
  double minX = kExtremoInicial, minY = kExtremoInicial;
  double maxX = -kExtremoInicial, maxY = -kExtremoInicial;
  bool alargou = false;
  int32_t ultimoLayer = 0;      // last lookup, which the next entity usually repeats
  int32_t layerPoliline = 0;    // kept from one polyline to the next
  // Where the extents were last moved, so that a drawing too large to shift
  // is refused naming a line of the file: the entity (its keyword's file
  // line) now being read, the first one whose extent is not a finite number,
  // and the ones that hold the extremes.
  int32_t linhaAtual = 0, linhaInfinita = 0;
  int32_t linhaMinX = 0, linhaMinY = 0, linhaMaxX = 0, linhaMaxY = 0;
  std::vector<int32_t> linhasTextos;  // file line of each text, for the shifted check

  // Empty again for the next import, its memory kept.
  void reinicia() {
    linhas.clear();
    circulos.clear();
    arcos.clear();
    polilinhas.clear();
    lados.clear();
    textos.clear();
    layers.clear();
    nomes.clear();
    linhasTextos.clear();
    papeis = {};
    minX = minY = kExtremoInicial;
    maxX = maxY = -kExtremoInicial;
    alargou = false;
    ultimoLayer = layerPoliline = 0;
    linhaAtual = linhaInfinita = 0;
    linhaMinX = linhaMinY = linhaMaxX = linhaMaxY = 0;
  }

  void alarga(double x, double y) {
    alargou = true;
    if (!(std::isfinite(x) && std::isfinite(y)) && linhaInfinita == 0) linhaInfinita = linhaAtual;
    if (x < minX) minX = x, linhaMinX = linhaAtual;
    if (x > maxX) maxX = x, linhaMaxX = linhaAtual;
    if (y < minY) minY = y, linhaMinY = linhaAtual;
    if (y > maxY) maxY = y, linhaMaxY = linhaAtual;
  }

  // The file line of an entity that puts the drawing, once shifted to the
  // origin and fitted with `multiplicador`, beyond finite numbers; 0 when
  // every value stays finite.
  int32_t linhaForaDeEscala(double multiplicador) const {
    if (!alargou) return 0;
    if (linhaInfinita) return linhaInfinita;
    const double largura = maxX - minX, altura = maxY - minY;
    if (!std::isfinite(largura)) return linhaMaxX;
    if (!std::isfinite(altura)) return linhaMaxY;
    // The view fit multiplies one extent by `multiplicador` and divides the
    // other by it.
    if (multiplicador > 0 && std::isfinite(multiplicador) &&
        !(std::isfinite(altura * multiplicador) && std::isfinite(largura / multiplicador)))
      return std::isfinite(altura * multiplicador) ? linhaMaxX : linhaMaxY;
    // Texts do not widen the extents: one far from the drawing may still
    // leave finite numbers behind when shifted.
    for (std::size_t i = 0; i < textos.size(); ++i)
      if (!std::isfinite(textos[i].x - minX) || !std::isfinite(textos[i].y - minY)) return linhasTextos[i];
    return 0;
  }
};

// A name or string of the file as the tables hold it: Windows-1252, cut to
// `max` characters.
std::string_view comoTexto(std::string_view bruto, bool utf8, std::size_t max, std::string& buf) {
  if (utf8 && std::any_of(bruto.begin(), bruto.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    buf = utf8ToCp1252(bruto);
    bruto = buf;
  }
  return bruto.substr(0, std::min(bruto.size(), max));
}

std::string paraMostrar(std::string_view s) {
  std::string r;
  for (char c : s.substr(0, 40)) r.push_back(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f ? c : '?');
  return cp1252ToUtf8(r);
}

class Importador {
 public:
  Importador(std::string_view dados, const OpcoesImportacao& op, const PlantorState& st, Estagio& estagio)
      : leitor_(dados, kMaxVerticesPoliline), st_(st), e_(estagio) {
    e_.reinicia();
    leitor_.le(TipoEntidadeDxf::Linha, !op.eliminaLinhas);
    leitor_.le(TipoEntidadeDxf::Circulo, !op.eliminaCirculos);
    leitor_.le(TipoEntidadeDxf::Arco, !op.eliminaArcos);
    leitor_.le(TipoEntidadeDxf::Polilinha, !op.eliminaPolilinhas);
    leitor_.le(TipoEntidadeDxf::Texto, !op.eliminaTextos);
    // The stage holds no more entities than the file has room for (an
    // entity takes at least 48 bytes of DXF text) nor than the tables'
    // limits: taken whole at once, its memory is mapped in one call, not a
    // page at a time while it fills.
    const std::size_t cabem = dados.size() / 48 + 1;
    auto ate = [cabem](int32_t limite) { return std::min(cabem, std::size_t(limite)); };
    reservaMapeado(e_.linhas, ate(kLimiteImportLinhas));
    reservaMapeado(e_.circulos, ate(kLimiteCirculos));
    reservaMapeado(e_.arcos, ate(kLimiteArcos));
    reservaMapeado(e_.polilinhas, ate(kMaxPolilinesImport));
    reservaMapeado(e_.lados, ate(kMaxLadosPoliline));
    reservaMapeado(e_.textos, ate(kLimiteImportTextos));
    reservaMapeado(e_.linhasTextos, ate(kLimiteImportTextos));
    e_.layers.reserve(kEntradasNomeLayers);
    e_.nomes.reserve(kEntradasNomeLayers);
  }

  // Reads the whole file into the stage. False when the import must stop;
  // the reason has been shown.
  bool le() {
    EntidadeDxf e;
    while (leitor_.proxima(e)) {
      bool ok = true;
      e_.linhaAtual = e.linha;
      switch (e.tipo) {
        case TipoEntidadeDxf::Linha: ok = linha(e); break;
        case TipoEntidadeDxf::Circulo: ok = circulo(e); break;
        case TipoEntidadeDxf::Arco: ok = arco(e); break;
        case TipoEntidadeDxf::Polilinha: ok = poliline(e); break;
        case TipoEntidadeDxf::Texto: ok = texto(e); break;
      }
      if (!ok) return false;
    }
    return fimDoArquivo();
  }

  Estagio& estagio() { return e_; }
  int32_t linhasLidas() const { return leitor_.linhas(); }

 private:
  int32_t qualLayer(std::string_view bruto) {
    std::string buf;
    const std::string_view nome = comoTexto(bruto, leitor_.utf8(), kMaxNomeLayer, buf);
    if (e_.ultimoLayer > 0 && e_.nomes[std::size_t(e_.ultimoLayer - 1)] == nome) return e_.ultimoLayer;
    for (std::size_t i = 0; i < e_.nomes.size(); ++i)
      if (e_.nomes[i] == nome) return e_.ultimoLayer = int32_t(i + 1);
    if (int32_t(e_.layers.size()) + 1 >= kEntradasNomeLayers) {
      st_.AvisaTabelaCheia("Layers", kEntradasNomeLayers - 1);
      return 0;
    }
    TLayerDxf l;
    if (!nome.empty()) std::memcpy(l.nome, nome.data(), nome.size());
    e_.layers.push_back(l);
    e_.nomes.emplace_back(nome);
    const int32_t n = int32_t(e_.layers.size());
    const auto papeis = PapeisDoLayer(nome);
    for (std::size_t k = 0; k < papeis.size(); ++k)
      if (papeis[k]) e_.papeis[k] = n;
    return e_.ultimoLayer = n;
  }
  int32_t layerDe(const EntidadeDxf& e) { return qualLayer(e.temLayer ? e.layer : std::string_view("0")); }

  bool linha(const EntidadeDxf& e) {
    if (int32_t(e_.linhas.size()) + 1 >= kLimiteImportLinhas) return cheia(kMsgLinhasDxf);
    const int32_t l = layerDe(e);
    if (!l) return false;
    e_.linhas.push_back(TLinhaDxf{e.x1, e.y1, e.x2, e.y2, 0, l});
    e_.alarga(e.x1, e.y1);
    e_.alarga(e.x2, e.y2);
    return true;
  }

  bool circulo(const EntidadeDxf& e) {
    if (int32_t(e_.circulos.size()) + 1 >= kLimiteCirculos) return cheia(kMsgCirculosDxf);
    const int32_t l = layerDe(e);
    if (!l) return false;
    e_.circulos.push_back(TCirculoDxf{e.x1, e.y1, e.raio, l});
    e_.alarga(e.x1 - e.raio, e.y1 - e.raio);
    e_.alarga(e.x1 + e.raio, e.y1 + e.raio);
    return true;
  }

  bool arco(const EntidadeDxf& e) {
    if (int32_t(e_.arcos.size()) + 1 >= kLimiteArcos) return cheia(kMsgArcosDxf);
    const int32_t l = layerDe(e);
    if (!l) return false;
    e_.arcos.push_back(TArcoDxf{e.x1, e.y1, e.raio, e.anguloInicial, e.anguloFinal, l});
    e_.alarga(e.x1 - e.raio, e.y1 - e.raio);
    e_.alarga(e.x1 + e.raio, e.y1 + e.raio);
    return true;
  }

  bool poliline(const EntidadeDxf& e) {
    // The layer: for a POLYLINE the last layer its vertices name, for a
    // LWPOLYLINE its own. Vertices that name none take the header's layer.
    if (!e.lwpolyline && !e.layersDosVertices.empty()) {
      for (std::string_view nome : e.layersDosVertices)
        if (!(e_.layerPoliline = qualLayer(nome))) return false;
    } else if (e.temLayer || e_.layerPoliline == 0) {
      if (!(e_.layerPoliline = layerDe(e))) return false;
    }
    int32_t k = int32_t(e.vertices.size());
    for (const VerticeDxf& v : e.vertices) e_.alarga(v.x, v.y);
    if (k >= 1 && std::fabs(e.vertices[std::size_t(k - 1)].x - e.vertices[0].x) < 1e-5 &&
        std::fabs(e.vertices[std::size_t(k - 1)].y - e.vertices[0].y) < 1e-5)
      --k;  // the closing vertex repeats the first
    const int32_t primeiro = int32_t(e_.lados.size()) + 1;
    if (primeiro + k - 1 > kMaxLadosPoliline) {
      st_.AvisaTabelaCheia("vértices de polilinhas", kMaxLadosPoliline);
      return false;
    }
    TPolilineDxf p;
    p.numerolados = k;
    p.primeirolado = primeiro;
    p.layer = e_.layerPoliline;
    e_.polilinhas.push_back(p);
    for (int32_t i = 0; i < k; ++i) e_.lados.push_back(TLadoPoliline{e.vertices[std::size_t(i)].x, e.vertices[std::size_t(i)].y});
    if (int32_t(e_.polilinhas.size()) >= kMaxPolilinesImport) leitor_.le(TipoEntidadeDxf::Polilinha, false);
    return true;
  }

  bool texto(const EntidadeDxf& e) {
    if (int32_t(e_.textos.size()) + 1 >= kLimiteImportTextos) return cheia(kMsgTextosDxf);
    const int32_t l = layerDe(e);
    if (!l) return false;
    TTextoDxf t;
    t.x = e.x1;
    t.y = e.y1;
    t.altura = 1;
    if (e.temAltura) {
      const double h = std::trunc(e.altura);
      t.altura = h <= 0 ? 1 : h >= 2147483647.0 ? 2147483647 : int32_t(h);
    }
    t.angulo = e.angulo;
    std::string buf;
    const std::string_view s = comoTexto(e.texto, leitor_.utf8(), kMaxTexto, buf);
    if (!s.empty()) std::memcpy(t.texto, s.data(), s.size());
    t.layer = l;
    e_.textos.push_back(t);
    e_.linhasTextos.push_back(e.linha);
    return true;
  }

  bool cheia(const char* mensagem) {
    st_.Avisa(kTituloErroInterno, mensagem);
    return false;
  }

  bool fimDoArquivo() {
    char buf[200];
    switch (leitor_.estado()) {
      case DxfReader::Estado::Eof:
        return true;
      case DxfReader::Estado::SemEof:
        if (leitor_.linhas() == 0) std::snprintf(buf, sizeof buf, " Arquivo DXF vazio. Leitura cancelada.");
        else std::snprintf(buf, sizeof buf, " Arquivo DXF incompleto: termina na linha %d sem a linha EOF. Leitura cancelada.",
                           int(leitor_.linhas()));
        break;
      case DxfReader::Estado::CodigoInvalido:
        std::snprintf(buf, sizeof buf, " Arquivo DXF inválido: a linha %d não é um código de grupo. Leitura cancelada.",
                      int(leitor_.linhaDoErro()));
        break;
      case DxfReader::Estado::NumeroInvalido:
        std::snprintf(buf, sizeof buf, " Arquivo DXF inválido: a linha %d não é um número (\"%s\"). Leitura cancelada.",
                      int(leitor_.linhaDoErro()), paraMostrar(leitor_.textoDoErro()).c_str());
        break;
      case DxfReader::Estado::Binario:
        std::snprintf(buf, sizeof buf, " Arquivo DXF binário não é lido: grave o desenho como DXF texto.");
        break;
      case DxfReader::Estado::Lendo:
        return false;
    }
    st_.Avisa(kTituloCritica, buf);
    return false;
  }

  DxfReader leitor_;
  const PlantorState& st_;
  Estagio& e_;
};

// Snap points a rebuild appends for the tables as they stand.
struct Faixa {
  int32_t primeiro, n;
};
Faixa faixaDaPoliline(const PlantorState& st, int32_t p) {
  const TPolilineDxf& pl = st.DXFpoliline[p];
  int32_t primeiro = std::clamp(pl.primeirolado, 1, kMaxLadosPoliline + 1);
  int32_t n = std::clamp(pl.numerolados, 0, kMaxLadosPoliline + 1 - primeiro);
  return {primeiro, n};
}

int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

int64_t pontosNecessarios(const PlantorState& st) {
  int64_t n = 2 * int64_t(conta(st.NumeroDeLinhasDXF, kEntradasDXFlinha)) + conta(st.NumeroDeCirculosDXF, kEntradasDXFcirculo) +
              10 * int64_t(conta(st.NumeroDeArcosDXF, kEntradasDXFarco)) + conta(st.NumeroDeTextosDXF, kEntradasDXFtexto);
  for (int32_t p = 1, np = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline); p <= np; ++p)
    n += faixaDaPoliline(st, p).n;
  return n;
}

// The whole file in one read into `dados`, sized from the file (its memory
// kept when it is large enough); false when it is not a regular file or
// cannot be read.
bool leArquivoInteiro(const std::filesystem::path& caminho, std::string& dados) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(caminho, ec)) return false;
  std::FILE* f = std::fopen(caminho.c_str(), "rb");
  if (!f) return false;
  dados.clear();
  const auto tamanho = std::filesystem::file_size(caminho, ec);
  if (!ec) {
    if (dados.capacity() < std::size_t(tamanho)) {
      dados.reserve(std::size_t(tamanho));
      mapeiaPaginas(dados.data(), dados.capacity());
    }
    dados.resize(std::size_t(tamanho));
  }
  std::size_t lidos = std::fread(dados.data(), 1, dados.size(), f);
  dados.resize(lidos);
  char resto[65536];  // a file that grew since its size was taken
  while (lidos == dados.size() && !std::feof(f)) {
    const std::size_t n = std::fread(resto, 1, sizeof resto, f);
    if (n == 0) break;
    dados.append(resto, n);
    lidos = dados.size();
  }
  const bool erro = std::ferror(f) != 0;
  std::fclose(f);
  return !erro;
}

}  // namespace

int32_t PontuacaoLayer(std::string_view nome, std::string_view palavra) {
  auto tem = [nome](char c) { return nome.find(c) != std::string_view::npos; };
  int32_t pontos = 0;
  for (std::size_t i = 0; i < palavra.size(); ++i) {
    const char c = palavra[i];
    const char maiuscula = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    const char minuscula = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    if (i == 0) pontos += (tem(maiuscula) || tem(minuscula)) ? 1 : 0;
    else pontos += int32_t(tem(maiuscula)) + int32_t(tem(minuscula));
  }
  return pontos;
}

std::array<bool, 7> PapeisDoLayer(std::string_view nome) {
  std::array<bool, 7> r{};
  for (std::size_t k = 0; k < 7; ++k) r[k] = PontuacaoLayer(nome, kPapeis[k].palavra) == kPapeis[k].alvo;
  return r;
}

bool EhNumeroComVirgula(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  int digitos = 0, virgulas = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') ++digitos;
    else if (c == ',' && ++virgulas == 1) continue;
    else return false;
  }
  return digitos > 0;
}

bool ReconstroiNoPonto(PlantorState& st, double rx, double ry) {
  if (pontosNecessarios(st) >= kLimitePontos) {
    st.Avisa(kTituloErroInterno, kMsgPontosDxf);
    return false;
  }
  int32_t n = 0;
  auto ponto = [&st, &n](double x, double y, int32_t tipo, int32_t i1, int32_t i2, int32_t layer) {
    st.DXFponto[++n] = TPontoDxf{x, y, tipo, i1, i2, layer};
  };
  st.NumeroDePontosDxf = 0;
  st.pontosOrdenados = 0;

  for (int32_t i = 1, nl = conta(st.NumeroDeLinhasDXF, kEntradasDXFlinha); i <= nl; ++i) {
    TLinhaDxf& l = st.DXFlinha[i];
    l.x1 -= rx, l.y1 -= ry, l.x2 -= rx, l.y2 -= ry;
    ponto(l.x1, l.y1, kPontoFimLinha, i, 0, l.layer);
    ponto(l.x2, l.y2, kPontoFimLinha, i, 0, l.layer);
  }
  for (int32_t i = 1, nc = conta(st.NumeroDeCirculosDXF, kEntradasDXFcirculo); i <= nc; ++i) {
    TCirculoDxf& c = st.DXFcirculo[i];
    c.xc -= rx, c.yc -= ry;
    ponto(c.xc, c.yc, kPontoCentroCirculo, i, 0, c.layer);
  }
  for (int32_t i = 1, na = conta(st.NumeroDeArcosDXF, kEntradasDXFarco); i <= na; ++i) {
    TArcoDxf& a = st.DXFarco[i];
    a.xc -= rx, a.yc -= ry;
    ponto(a.xc, a.yc, kPontoCentroArco, i, 0, a.layer);
    if (a.angulofinal < a.anguloinicial) a.angulofinal += 360;
    const double deltangulo = (a.angulofinal - a.anguloinicial) * 0.125;
    double angulo = a.anguloinicial;
    for (int32_t j = 1; j <= 9; ++j) {
      const double r = angulo * 6.2832 / 360;
      ponto(a.xc + a.raio * std::cos(r), a.yc + a.raio * std::sin(r), kPontoArco, i, j, a.layer);
      angulo += deltangulo;
    }
  }
  const int32_t np = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline);
  if (np > 0) {
    const Faixa ultima = faixaDaPoliline(st, np);
    for (int32_t v = 1; v < ultima.primeiro + ultima.n; ++v) {
      st.DXFladospoliline[v].x -= rx;
      st.DXFladospoliline[v].y -= ry;
    }
    for (int32_t p = 1; p <= np; ++p) {
      const Faixa f = faixaDaPoliline(st, p);
      for (int32_t v = f.primeiro; v < f.primeiro + f.n; ++v)
        ponto(st.DXFladospoliline[v].x, st.DXFladospoliline[v].y, kPontoVerticePoliline, p, 0, st.DXFpoliline[p].layer);
    }
  }
  for (int32_t i = 1, nt = conta(st.NumeroDeTextosDXF, kEntradasDXFtexto); i <= nt; ++i) {
    TTextoDxf& t = st.DXFtexto[i];
    t.x -= rx, t.y -= ry;
    ponto(t.x, t.y, kPontoTexto, i, 0, t.layer);
  }
  st.NumeroDePontosDxf = n;
  st.MaximoDxfX -= rx;
  st.MaximoDxfY -= ry;
  st.MinimoDxfX = 0;
  st.MinimoDxfY = 0;
  return true;
}

void AjustaVistaAoDesenho(PlantorState& st) {
  const double m = st.multiplicador;
  if (!(m > 0) || !std::isfinite(m)) return;
  const double r = st.MaximoDxfX / m;
  if (st.MaximoDxfY > r) {
    st.Limitey = st.MaximoDxfY;
    st.Limitex = m * st.MaximoDxfY;
  } else {
    st.Limitey = r;
    st.Limitex = st.MaximoDxfX;
  }
  st.vista.SetUniverso(0, 0, st.Limitex, st.Limitey);
}

std::pair<int32_t, int32_t> PontosDaEscala(const PlantorState& st) {
  int32_t p1 = 0, p2 = 0;
  if (st.NumeroLayerEscala <= 0) return {0, 0};
  for (int32_t i = 1, n = conta(st.NumeroDePontosDxf, kEntradasDXFponto); i <= n; ++i) {
    const TPontoDxf& p = st.DXFponto[i];
    if (p.tipo != kPontoFimLinha || p.layer != st.NumeroLayerEscala) continue;
    if (p1 == 0) p1 = i;
    else p2 = i;
  }
  return {p1, p2};
}

struct AreaImportacao::Dados {
  std::mutex trava;               // held by the import or the preparation using the area
  std::atomic<bool> preparando{false};
  std::thread preparacao;
  std::string arquivo;
  Estagio estagio;
};

AreaImportacao::AreaImportacao() : d_(std::make_unique<Dados>()) {}

AreaImportacao::~AreaImportacao() {
  if (d_->preparacao.joinable()) d_->preparacao.join();
}

namespace {

// Memory for `n` entries taken and written, then emptied: the capacity stays.
template <class V>
void escreveMemoria(V& v, std::size_t n) {
  if (v.capacity() >= n) return;
  v.resize(n);
  v.clear();
}

void preparaDados(AreaImportacao::Dados& d, std::size_t bytes) {
  if (d.arquivo.capacity() < bytes) {
    d.arquivo.clear();
    d.arquivo.resize(bytes);
    // The file will reach the buffer through the kernel's copy, whose first
    // write to a page can cost as much as mapping it: a read from the zero
    // device makes that first write now.
    if (std::FILE* z = std::fopen("/dev/zero", "rb")) {
      std::setvbuf(z, nullptr, _IONBF, 0);
      [[maybe_unused]] const std::size_t n = std::fread(d.arquivo.data(), 1, d.arquivo.size(), z);
      std::fclose(z);
    }
    d.arquivo.clear();
  }
  Estagio& e = d.estagio;
  escreveMemoria(e.linhas, std::size_t(kLimiteImportLinhas));
  escreveMemoria(e.circulos, std::size_t(kLimiteCirculos));
  escreveMemoria(e.arcos, std::size_t(kLimiteArcos));
  escreveMemoria(e.polilinhas, std::size_t(kMaxPolilinesImport));
  escreveMemoria(e.lados, std::size_t(kMaxLadosPoliline));
  escreveMemoria(e.textos, std::size_t(kLimiteImportTextos));
  escreveMemoria(e.linhasTextos, std::size_t(kLimiteImportTextos));
  e.layers.reserve(kEntradasNomeLayers);
  e.nomes.reserve(kEntradasNomeLayers);
}

// The area held for one import: a preparation still running is waited for;
// an area in use by another import (a command re-entered while the import
// let the window process its events) is left alone and memory of this
// import's own is used.
class UsoDaArea {
 public:
  explicit UsoDaArea(AreaImportacao& a) : d_(a.dados()), tranca_(d_.trava, std::defer_lock) {
    if (!tranca_.try_lock() && d_.preparando.load()) tranca_.lock();
  }
  std::string& arquivo() { return tranca_.owns_lock() ? d_.arquivo : arquivoProprio_; }
  Estagio& estagio() { return tranca_.owns_lock() ? d_.estagio : estagioProprio_; }

 private:
  AreaImportacao::Dados& d_;
  std::unique_lock<std::mutex> tranca_;
  std::string arquivoProprio_;
  Estagio estagioProprio_;
};

ResumoImportacao importaNoEstagio(std::string_view dados, const OpcoesImportacao& opcoes, PlantorState& st,
                                  const GanchosImportacao& g, Estagio& estagio);

}  // namespace

void AreaImportacao::prepara(std::size_t bytes) {
  std::lock_guard<std::mutex> t(d_->trava);
  preparaDados(*d_, bytes);
}

void AreaImportacao::preparaEmSegundoPlano(std::size_t bytes) {
  if (d_->preparacao.joinable()) d_->preparacao.join();
  d_->preparando = true;
  d_->preparacao = std::thread([d = d_.get(), bytes] {
    {
      std::lock_guard<std::mutex> t(d->trava);
      preparaDados(*d, bytes);
    }
    d->preparando = false;
  });
}

AreaImportacao& AreaImportacao::doProcesso() {
  static AreaImportacao area;
  return area;
}

ResumoImportacao ImportaDxf(std::string_view dados, const OpcoesImportacao& opcoes, PlantorState& st,
                            const GanchosImportacao& g, AreaImportacao* area) {
  UsoDaArea uso(area ? *area : AreaImportacao::doProcesso());
  return importaNoEstagio(dados, opcoes, st, g, uso.estagio());
}

namespace {

ResumoImportacao importaNoEstagio(std::string_view dados, const OpcoesImportacao& opcoes, PlantorState& st,
                                  const GanchosImportacao& g, Estagio& estagio) {
  ResumoImportacao resumo;
  Importador imp(dados, opcoes, st, estagio);
  const bool lido = imp.le();
  resumo.linhasLidas = imp.linhasLidas();
  if (!lido) {
    if (g.linhaDeStatus) g.linhaDeStatus("");
    resumo.resultado = ResultadoImportacao::Falhou;
    return resumo;
  }
  Estagio& e = imp.estagio();
  // Finite values that are too large (1e308) would leave infinite or
  // undefined extents, coordinates and view limits: such a drawing is
  // refused before the tables change.
  if (const int32_t linha = e.linhaForaDeEscala(st.multiplicador)) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  " Arquivo DXF com coordenadas grandes demais: a linha %d leva o desenho além dos valores"
                  " representáveis. Leitura cancelada.",
                  int(linha));
    st.Avisa(kTituloCritica, buf);
    if (g.linhaDeStatus) g.linhaDeStatus("");
    resumo.resultado = ResultadoImportacao::Falhou;
    return resumo;
  }
  if (g.linhaDeStatus) g.linhaDeStatus("EOF");

  // The file is read whole: the floor's layout and drawing give way to it.
  chama(g.limpaComandos);
  st.NumeroDeLajes = 0;
  st.NumeroDePilaresDxf = 0;
  st.numerojanelas = 0;
  st.NumeroBarrasViga = 0;
  st.NumeroDeVigas = 0;
  st.ptreferencia = 0;
  st.nupisel = 0;
  st.manipulaviga = 0;
  st.numerolinhasaux = 0;
  st.pontosOrdenados = 0;
  st.desenhoescalonado = 0;
  st.PontoBaseInformado = 0;
  st.nuvinculos = 0;
  st.AlterouVinculos = 0;
  for (std::size_t k = 0; k < 7; ++k) st.*kPapeis[k].global = e.papeis[k];
  chama(g.processaMensagens);

  auto copia = [](const auto& origem, auto& tabela, int32_t& contagem) {
    for (std::size_t i = 0; i < origem.size(); ++i) tabela[std::ptrdiff_t(i + 1)] = origem[i];
    contagem = int32_t(origem.size());
  };
  copia(e.linhas, st.DXFlinha, st.NumeroDeLinhasDXF);
  copia(e.circulos, st.DXFcirculo, st.NumeroDeCirculosDXF);
  copia(e.arcos, st.DXFarco, st.NumeroDeArcosDXF);
  copia(e.polilinhas, st.DXFpoliline, st.NumeroDePolilinesDXF);
  copia(e.lados, st.DXFladospoliline, st.TotalLadosPolyline);
  copia(e.textos, st.DXFtexto, st.NumeroDeTextosDXF);
  copia(e.layers, st.NomeLayers, st.qtdlayers);
  st.DXFpoliline[0] = TPolilineDxf{};
  st.DXFpoliline[0].numerolados = 1;
  st.DXFpoliline[0].primeirolado = 0;

  // A drawing without any entity that has an extent stays where it is.
  const double rx = e.alargou ? e.minX : 0, ry = e.alargou ? e.minY : 0;
  st.MinimoDxfX = rx;
  st.MinimoDxfY = ry;
  st.MaximoDxfX = e.alargou ? e.maxX : 0;
  st.MaximoDxfY = e.alargou ? e.maxY : 0;
  ReconstroiNoPonto(st, rx, ry);  // cannot overflow: the import's limits keep the points below 100000
  chama(g.processaMensagens);

  if (g.ajustaVista) g.ajustaVista();
  else AjustaVistaAoDesenho(st);
  st.LeuDxf = 1;

  if (st.NumeroLayerEscala > 0) {
    const auto [p1, p2] = PontosDaEscala(st);
    std::string comprimento;
    if (p2 > 0) {
      for (int32_t i = 1; i <= st.NumeroDeTextosDXF; ++i)
        if (st.DXFtexto[i].layer == st.NumeroLayerEscala) {
          comprimento = st.DXFtexto[i].texto;
          break;
        }
    }
    if (g.campoComprimento) g.campoComprimento(comprimento);
    // A length that is no number ("1:50", "1.50") leaves the drawing unscaled.
    if (!comprimento.empty() && EhNumeroComVirgula(comprimento) && g.escalona) g.escalona(p1, p2);
  }
  chama(g.redesenha);
  if (g.marcaAlterado) g.marcaAlterado(false);
  resumo.resultado = ResultadoImportacao::Importado;
  return resumo;
}

}  // namespace

ResumoImportacao ComandoImportaDxf(PlantorState& st, const OpcoesImportacao& opcoes,
                                   const std::function<std::optional<std::filesystem::path>()>& escolheArquivo,
                                   const GanchosImportacao& g, AreaImportacao* area) {
  if (g.linhaDeStatus) g.linhaDeStatus("AGUARDE .............");
  chama(g.processaMensagens);
  std::optional<std::filesystem::path> arquivo;
  if (escolheArquivo) arquivo = escolheArquivo();
  ResumoImportacao resumo;
  if (!arquivo) {
    st.Avisa(kTituloCritica, " Leitura Arquivo DXF, Cancelada");
    resumo.resultado = ResultadoImportacao::Cancelado;
    return resumo;
  }
  UsoDaArea uso(area ? *area : AreaImportacao::doProcesso());
  std::string& dados = uso.arquivo();
  if (!leArquivoInteiro(*arquivo, dados)) {
    st.Avisa(kTituloCritica, " Não foi possível abrir o arquivo DXF " + arquivo->filename().string());
    if (g.linhaDeStatus) g.linhaDeStatus("");
    return resumo;
  }
  resumo = importaNoEstagio(dados, opcoes, st, g, uso.estagio());
  // A file far beyond a plan's usual size does not keep its memory taken.
  if (dados.capacity() > 4 * AreaImportacao::kBytesPreparados) std::string().swap(dados);
  return resumo;
}

}  // namespace vz::plantor
