#include "shared/project.h"

#include "shared/checked.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz {

std::optional<CabecalhoObra> lerCabecalhoObra(const std::filesystem::path& path, std::size_t senhaWidth) {
  auto r = TextReader::open(path);
  if (!r) return std::nullopt;
  CabecalhoObra h;
  r->readLine(h.DescObra, 79);
  r->readLine(h.Proprietario, 79);
  r->readLine(h.Endereco, 79);
  r->readLine(h.Senha, senhaWidth);
  r->readInt(h.NumeroDePisos);
  h.TotPi = kMaxPisos;
  for (int i = 1; i <= h.TotPi; ++i) {
    std::string nome;
    if (!r->readLine(nome, 19)) break;
    h.NomePisos[i] = (nome == "(null)") ? std::string() : nome;
    r->readFloat(h.PeDireito[i]);
    r->readInt(h.QtdRepete[i]);
    r->readInt(h.TipoEstruPiso[i]);
  }
  return h;
}

std::filesystem::path caminhoCabecalho(const std::string& obra) { return obraFile(obra, obra + ".edi"); }

std::optional<std::string> lerObraAtiva(std::size_t maxChars) {
  auto r = TextReader::open(tabelasFile("ObraAtiva.par"));
  if (!r) return std::nullopt;
  std::string s;
  if (!r->readLine(s, maxChars)) return std::nullopt;
  return s;
}

bool gravarObraAtiva(const std::string& obra, int32_t usuario, int32_t piso, std::string* err) {
  TextWriter w;
  w.printf("%s\n%d\n%d\n", obra.c_str(), usuario, piso);
  std::error_code ec;
  std::filesystem::create_directories(tabelasFile("ObraAtiva.par").parent_path(), ec);
  return w.commit(tabelasFile("ObraAtiva.par"), err);
}

int32_t alturaCentimetros(float peDireitoMetros) {
  // The product is taken in single precision: 2.8f * 100.0f rounds to 280.0f,
  // whereas the double product of the float 2.8f is 279.99999...
  // A height a file holds beyond the int range (1e10, inf) is held at the
  // range's end; NaN gives 0.
  volatile float cm = peDireitoMetros * 100.0f;
  return truncaSatura(cm, 0);
}

}  // namespace vz
