// Fuzz target of the column viewer's floor and sheet: the files the viewer
// reads (the project's display settings, the project node list, the floor's
// nodes, bars and slabs, the level's node/column records and a sheet
// template) come as one input of named sections; the viewer reads the floor
// and writes a sheet on the template as DXF.
//
// The mutator knows the sections: it replaces one line of a text file or one
// aligned 32-bit field of a record file by a value at an edge (1e38, -0, NaN
// text, INT_MIN, a huge count...), deletes or doubles a line, or cuts a file
// short; now and then it leaves the bytes to libFuzzer. The oracle: no
// undefined behaviour or overrun (the sanitizers), the tables within their
// capacities, and no number written into the DXF that is not finite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "colunex/viewer/dxf.h"
#include "colunex/viewer/leitor.h"
#include "colunex/viewer/motor.h"
#include "colunex/viewer/vistas.h"
#include "platform/canvas.h"
#include "colunex/viewer/pisodes.h"
#include "shared/paths.h"

using namespace vz;
using namespace vz::colunex;
using vz::RecordingCanvas;
namespace fs = std::filesystem;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr std::string_view kMarca = "=== ";
// The files a section may name; any other section is ignored.
const char* const kArquivos[] = {"CUR01.pd", "CUR01Pt.999", "CUR01PT.1", "CUR01BR.1", "CUR01LA.1", "CUR01PI#.0",
                                 "modelo.dxf"};

bool binario(const std::string& nome) {
  return nome == "CUR01Pt.999" || nome == "CUR01LA.1" || nome == "CUR01PI#.0";
}

struct Secao {
  std::string nome, dados;
};

// Sections start with a line "=== <name>"; the content runs to the next one.
std::vector<Secao> secoes(std::string_view in) {
  std::vector<Secao> out;
  std::size_t p = in.rfind(kMarca, 0) == 0 ? 0 : in.find(std::string("\n") + std::string(kMarca));
  if (p != 0 && p != std::string_view::npos) ++p;
  while (p != std::string_view::npos && p < in.size()) {
    const std::size_t fimNome = in.find('\n', p);
    if (fimNome == std::string_view::npos) break;
    Secao s;
    s.nome = std::string(in.substr(p + kMarca.size(), fimNome - p - kMarca.size()));
    std::size_t q = in.find(std::string("\n") + std::string(kMarca), fimNome);
    const std::size_t fim = q == std::string_view::npos ? in.size() : q;
    s.dados = std::string(in.substr(fimNome + 1, fim - fimNome - 1));
    out.push_back(std::move(s));
    p = q == std::string_view::npos ? q : q + 1;
  }
  return out;
}

std::string junta(const std::vector<Secao>& ss) {
  std::string out;
  for (std::size_t i = 0; i < ss.size(); ++i) {
    if (i) out += '\n';
    out += std::string(kMarca) + ss[i].nome + "\n" + ss[i].dados;
  }
  return out;
}

// Lines of a text section: [begin, end) of each, line end excluded.
std::vector<std::pair<std::size_t, std::size_t>> linhas(const std::string& t) {
  std::vector<std::pair<std::size_t, std::size_t>> l;
  std::size_t a = 0;
  while (a < t.size()) {
    std::size_t b = t.find('\n', a);
    if (b == std::string::npos) b = t.size();
    l.emplace_back(a, b);
    a = b + 1;
  }
  return l;
}

void mutaSecao(Secao& s, std::mt19937& rng) {
  static const char* const kTextos[] = {"1e38", "-1e38", "-0", "nan", "NaN", "-nan", "inf", "-inf", "1e308",
                                        "-2147483648", "2147483647", "99999999", "-1", "0", "4294967296"};
  static const uint32_t kCampos[] = {0x80000000u, 0x7FFFFFFFu, 0x7FC00000u /* NaN */, 0x7E967699u /* 1e38f */,
                                     0x80000000u /* -0.0f */, 0x7F800000u /* inf */, 0x0098967Fu, 0xFFFFFFFFu,
                                     0x000F4240u};
  const unsigned op = rng() % 6;
  std::string& d = s.dados;
  if (binario(s.nome)) {
    const std::size_t campos = d.size() / 4;
    if (op <= 2 && campos > 0) {
      const uint32_t v = kCampos[rng() % std::size(kCampos)];
      std::memcpy(&d[(rng() % campos) * 4], &v, 4);
    } else if (op == 3 && campos > 0) {
      d.erase((rng() % campos) * 4, 4);
    } else if (op == 4 && campos > 0) {
      const std::size_t k = (rng() % campos) * 4;
      d.insert(k, d.substr(k, 4));
    } else if (!d.empty()) {
      d.resize(rng() % d.size());
    }
    return;
  }
  const auto l = linhas(d);
  if (l.empty()) {
    d = kTextos[rng() % std::size(kTextos)];
    return;
  }
  const auto [a, b] = l[rng() % l.size()];
  if (op <= 2) {
    d.replace(a, b - a, kTextos[rng() % std::size(kTextos)]);
  } else if (op == 3) {
    d.erase(a, std::min(b + 1, d.size()) - a);
  } else if (op == 4) {
    d.insert(a, d.substr(a, b - a) + "\n");
  } else {
    d.resize(a + (b > a ? rng() % (b - a + 1) : 0));
  }
}

// The folder the files are written into, made once; VODOZERO_DIR points at it.
const fs::path& pastaDaObra() {
  static const fs::path pasta = [] {
    std::string modelo = (fs::temp_directory_path() / "vzplantafuzzXXXXXX").string();
    const char* p = ::mkdtemp(modelo.data());
    const fs::path base = p ? fs::path(p) : fs::temp_directory_path() / "vzplantafuzz";
    ::setenv("VODOZERO_DIR", base.c_str(), 1);
    fs::create_directories(base / "obras" / "CUR01");
    return base / "obras" / "CUR01";
  }();
  return pasta;
}

// Which check failed is printed, so that a finding says where to look.
void confereNaLinha(bool ok, int linha) {
  if (ok) return;
  std::fprintf(stderr, "falhou a conferência da linha %d\n", linha);
  __builtin_trap();
}
#define confere(ok) confereNaLinha((ok), __LINE__)

// Group codes whose value is a number (reals, integers, booleans); the
// others carry text, such as a template's TEXT, which may read "inf".
bool codigoNumerico(long g) {
  return (g >= 10 && g <= 99) || (g >= 110 && g <= 149) || (g >= 160 && g <= 179) || (g >= 210 && g <= 239) ||
         (g >= 270 && g <= 299) || (g >= 370 && g <= 389) || (g >= 400 && g <= 409) || (g >= 420 && g <= 429) ||
         (g >= 440 && g <= 469) || (g >= 1010 && g <= 1071);
}

// The DXF is pairs of lines, a group code and its value: every value of a
// numeric group must be a finite number ("nan", "inf" and their kin never
// reach a file another program reads).
void confereDxf(const std::string& dxf) {
  std::vector<std::string> linhas;
  std::size_t a = 0;
  while (a < dxf.size()) {
    std::size_t b = dxf.find('\n', a);
    if (b == std::string::npos) b = dxf.size();
    std::string l = dxf.substr(a, b - a);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(std::move(l));
    a = b + 1;
  }
  for (std::size_t i = 0; i + 1 < linhas.size(); i += 2) {
    char* fim = nullptr;
    const long g = std::strtol(linhas[i].c_str(), &fim, 10);
    confere(fim != linhas[i].c_str());  // the pairs stay aligned
    if (!codigoNumerico(g)) continue;
    const std::string& v = linhas[i + 1];
    const double x = std::strtod(v.c_str(), &fim);
    confere(fim != v.c_str() && std::isfinite(x));
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::mt19937 rng(seed);
  auto ss = secoes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ss.empty() || rng() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  mutaSecao(ss[rng() % ss.size()], rng);
  const std::string out = junta(ss);
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& pasta = pastaDaObra();
  const auto ss = secoes(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* nome : kArquivos) {
    std::error_code ec;
    fs::remove(pasta / nome, ec);
  }
  fs::path modelo;
  for (const Secao& s : ss) {
    bool conhecido = false;
    for (const char* nome : kArquivos) conhecido = conhecido || s.nome == nome;
    if (!conhecido) continue;
    std::ofstream(pasta / s.nome, std::ios::binary) << s.dados;
    if (s.nome == "modelo.dxf") modelo = pasta / s.nome;
  }

  // The floor as the viewer shows it.
  PisoViewer p;
  ExibicaoPlanta x;
  LeDadosDoPisoAtivo({"CUR01", 1, 0, 1.0}, p, x);
  for (int32_t c : {x.corpilardes, x.corptdes, x.corlinauxdes, x.corfundodes, x.corbrdes, x.corpjdes, x.corljdes,
                    x.corvgdes})
    confere(c >= 0 && c <= 15);
  for (const auto& n : p.Pontosdes) confere(n.x != INT32_MIN && n.y != INT32_MIN);
  // The plan drawn with its first node selected (the selected column takes
  // the colour 15 - c).
  UniversoPixel u;
  u.InitUniverso(400, 400);
  u.SetUniverso(0, 0, 30000, 30000);
  RecordingCanvas tela(400, 400);
  VistaPlanta v;
  v.piso = &p;
  v.exib = &x;
  v.NumeroPontoSel = 1;
  DesenhaPlanta(tela, u, v);

  // A sheet on the template, written as DXF.
  static const ConfigDxf cfg = [] {
    ConfigDxf c;
    LeConfigDxf(fs::path(VZ_SOURCE_DIR) / "sample" / "tabelas" / "configdxf.par", c);
    return c;
  }();
  TabelasDxf t;
  t.cabecalho = fs::path(VZ_SOURCE_DIR) / "sample" / "tabelas" / "initdxf2013.par";
  t.rodape = fs::path(VZ_SOURCE_DIR) / "sample" / "tabelas" / "fimdxf2013.par";
  t.modelo = modelo;
  ModeloDesenho folha;
  LeDesenhoPranchaTexto("1\n0 2000 0 1000 3\n1\n100 100 0 1 2\nP1*12,5\n1\n200 200 260 260 8\n0 0\n", true, DadosObraDesenho{"obra", "dono", "rua"}, folha);
  std::string dxf;
  TextoDxf(folha, cfg, VersaoDxf::V2013, t, dxf);
  confere(folha.EditTextos.size() <= kMaxTextosEdit && folha.EditRetas.size() <= kMaxRetasEdit);
  confereDxf(dxf);
  return 0;
}
