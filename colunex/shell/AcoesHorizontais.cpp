/*
 * Carries the moments of the horizontal-action frames into the column files of each level, for two
 * directions in turn. Frame counts come from the project's estab files, and each frame's text file
 * is read as a run of records naming a floor and a column. A record can only raise the moment
 * stored for its column, so the largest absolute value stays. Columns met on the way are marked in
 * the shared state, and the lowest marked number is picked at the end.
 */
#include "colunex/shell/AcoesHorizontais.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace {

// The values of a frame file, one a line; a real may carry a trailing 'd'.
class Linhas {
 public:
  explicit Linhas(std::string dados) {
    std::istringstream in(dados);
    std::string l;
    while (std::getline(in, l)) {
      while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
      std::size_t i = l.find_first_not_of(" \t");
      // Blank lines are dropped here, so the readers below count only lines with content.
      if (i == std::string::npos) continue;
      linhas_.push_back(l.substr(i));
    }
  }
  bool inteiro(int32_t& v) {
    if (pos_ >= linhas_.size()) return false;
    const std::string& l = linhas_[pos_++];
    char* fim = nullptr;
    const long x = std::strtol(l.c_str(), &fim, 10);
    // The whole line must be a number: "12.5" is refused, not cut to 12. The line is used up
    // either way.
    if (fim == l.c_str() || *fim != '\0') return false;
    v = int32_t(x);
    return true;
  }
  bool real(float& v) {
    if (pos_ >= linhas_.size()) return false;
    std::string l = linhas_[pos_++];
    // strtod would stop at the suffix and the end test would fail; "1.5d" reads as 1.5, while
    // "1.5d0" is still refused.
    if (!l.empty() && (l.back() == 'd' || l.back() == 'D')) l.pop_back();
    char* fim = nullptr;
    const double x = std::strtod(l.c_str(), &fim);
    if (fim == l.c_str() || *fim != '\0') return false;
    v = float(x);
    return true;
  }

 private:
  std::vector<std::string> linhas_;
  std::size_t pos_ = 0;
};

void contaPorticos(const std::string& obra, int32_t direcao, int32_t& n) {
  auto r = TextReader::open(obraFile(obra, cformat("estab%d.hor", direcao)));
  int32_t v = 0;
  // Without a readable count of zero or more, n keeps the value the caller had.
  if (r && r->readInt(v) && v >= 0) n = v;
}

}  // namespace

bool AcoesHorizontais(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  if (s.eprimeiro) {
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
  }
  s.eprimeiro = 0;
  contaPorticos(e.ObraEmUso, 1, s.numerodeporticosX);
  contaPorticos(e.ObraEmUso, 2, s.numerodeporticosY);
  std::fill(s.NuPilarVento.begin(), s.NuPilarVento.end(), 0);
  auto aviso = [&](const std::string& t) {
    e.MensagemDeErro = t;
    e.NomeDaJanela = kTituloCalculo;
    e.MostraMsgComposta();
  };
  for (int32_t direcao = 1; direcao <= 2; ++direcao) {
    const int32_t n = direcao == 1 ? s.numerodeporticosX : s.numerodeporticosY;
    for (int32_t i = 1; i <= n; ++i) {
      const auto caminho = obraFile(e.ObraEmUso, cformat("PorPilares%d.%dtxt", direcao, i));
      auto dados = readWholeFile(caminho);
      if (!dados) continue;  // a frame without its file is passed over
      Linhas L(std::move(*dados));
      for (;;) {
        int32_t nada = 0, b = 0, c = 0;
        // A record is three integers, followed by six reals only when c is positive. Running out
        // of lines here ends the frame without a message.
        if (!L.inteiro(nada) || !L.inteiro(b) || !L.inteiro(c)) break;
        if (c > 0) {
          float v[6] = {};
          bool lidos = true;
          // The && stops reading at the first bad value; the frame is then left, since the start
          // of its next record is no longer known.
          for (float& x : v) lidos = lidos && L.real(x);
          if (!lidos) {
            aviso("Arquivo de pórtico incompleto ou com valor inválido: " + caminho.string());
            break;
          }
          if (c < int32_t(s.NuPilarVento.size())) s.NuPilarVento[std::size_t(c)] = 1;
          const float m = std::fabs(v[2]);
          // Floors are numbered against the levels: with 7 levels, b = 7 is level 0 and b = 1 is
          // level 6. A b of 0 gives 7, out of range, and ends the frame after the warning.
          const int32_t nivel = e.Numero_de_Pisos - b;
          if (nivel < 0 || nivel > e.Numero_de_Pisos - 1) {
            aviso(cformat("Pórtico %d: piso %d fora da obra (", i, b) + caminho.string() + ").");
            if (b <= 0) break;
            continue;
          }
          const auto arq = caminhoPilaresNivel(e.ObraEmUso, nivel);
          RecordFile f;
          if (!f.open(arq, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
            aviso("Não encontrou o arquivo de PILAR " + arq.string());
            // The only failure that stops the run; moments already written stay in their files,
            // and NuPiDoVento is not updated.
            return false;
          }
          e.NR_PILAR = f.count();
          TPilarCalculo p;
          if (c > e.NR_PILAR || !f.get(c, p)) {
            // Direction 1 works on MomentoBw, direction 2 on MomentoH. With 300 stored, a value of
            // -450 stores 450 and a later 200 changes nothing.
            aviso(cformat("Pórtico %d: pilar (registro %d) fora do arquivo do nível %d.", i, c, nivel));
          } else if (m > (direcao == 1 ? p.MomentoBw : p.MomentoH)) {
            (direcao == 1 ? p.MomentoBw : p.MomentoH) = m;
            if (!f.put(c, p)) aviso("Não foi possível gravar o arquivo " + arq.string());
          }
        }
        if (b <= 0) break;
      }
    }
  }
  // Stays 0 when no column was marked; c is positive wherever a mark is set, so the search starts
  // at 1.
  s.NuPiDoVento = 0;
  for (int32_t c = 1; c < int32_t(s.NuPilarVento.size()); ++c)
    if (s.NuPilarVento[std::size_t(c)]) {
      s.NuPiDoVento = c;
      break;
    }
  return true;
}

}  // namespace vz::colunex
