/*
 * Carries section sizes between the per-level working files and one text file per project, and
 * back as minimum sizes for a new design. Saving lays the rows out record by record and, inside
 * each record, level by level; re-detailing finds its row by that same position, so the two loops
 * must keep the same order. The flag dimensoesSalvas links the steps: saving sets it, clearing
 * resets it and re-detailing refuses to run without it. The three commands close the column
 * screen's files before they work on the levels, and put navigation back at level 0, record 1 when
 * they finish. The key filter at the end stands apart and uses no project state.
 */
#include "colunex/shell/Dimensoes.h"

#include <system_error>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

fs::path caminhoDimensoes(const std::string& obra) { return obraFile(obra, obra + "bwhpi.dim"); }

namespace {

// Closes the screen's two working files only while eprimeiro says they are open, so a repeated
// call does nothing.
void fechaTela(EstadoColunex& s) {
  if (s.eprimeiro) {
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
  }
  s.eprimeiro = 0;
}

void reiniciaNavegacao(EstadoColunex& s) {
  fechaTela(s);
  s.eng.primeira = 0;
  s.eng.PISOREFERENCIA = 0;
  s.eng.PILARREFERENCIA = 1;
  s.PISOANTERIOR = 1;
  s.eng.PilarCalculada = 0;
  s.eng.TipoAtivo = 0;
  s.AnguloPilar = 0;
}

// Levels per column in the file: the designed levels.
int32_t niveisPorPilar(const EstadoColunex& s) { return s.eng.Numero_de_Pisos - 1; }

}  // namespace

bool SalvaDimensoes(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  fechaTela(s);
  const int32_t L = niveisPorPilar(s);
  if (L < 1) {
    e.critica("Obra sem pisos a calcular.");
    return false;
  }
  std::vector<std::vector<TPilarCalculo>> niveis;
  for (int32_t n = 0; n < L; ++n) {
    auto r = lerPilares(caminhoPilaresNivel(e.ObraEmUso, n));
    niveis.push_back(r ? std::move(*r) : std::vector<TPilarCalculo>(1));
  }
  TextWriter w;
  w.printf("%d\n", L);
  // The record count comes from the last designed level; a level with fewer records, or one that
  // could not be read, gets zero rows.
  const std::size_t N = niveis.back().size() - 1;
  for (std::size_t i = 1; i <= N; ++i)
    for (int32_t n = 0; n < L; ++n) {
      const auto& v = niveis[std::size_t(n)];
      // Absent columns still take a row, since a row is found only by its position. Sizes are
      // rounded to whole numbers: 19.6 is saved as 20.
      if (i < v.size() && v[i].ExisteNoPiso != 0)
        w.printf("%.0f %.0f %.0f %.0f %d\n", double(v[i].bw), double(v[i].h), double(v[i].blinha),
                 double(v[i].hlinha), v[i].BitolaFerro);
      else
        w.printf("0  0  0   0   0\n");
    }
  for (int k = 0; k < 8; ++k) w.printf("-1\n");
  std::string err;
  if (!w.commit(caminhoDimensoes(e.ObraEmUso), &err)) {
    e.critica("Não foi possível gravar o arquivo " + caminhoDimensoes(e.ObraEmUso).string());
    return false;
  }
  s.dimensoesSalvas = true;
  reiniciaNavegacao(s);
  return true;
}

bool LimpaDimensoes(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  // Reset before the file is removed, so re-detailing is refused even if the removal fails.
  s.dimensoesSalvas = false;
  std::error_code ec;
  fs::remove(caminhoDimensoes(e.ObraEmUso), ec);
  fechaTela(s);
  bool ok = true;
  for (int32_t n = 0; n < niveisPorPilar(s); ++n) {
    const auto p = caminhoPilaresNivel(e.ObraEmUso, n);
    auto r = lerPilares(p);
    // A level that cannot be read is passed over, and a failed write does not stop the loop: the
    // remaining levels are still cleared and the result is false.
    if (!r) continue;
    for (std::size_t k = 1; k < r->size(); ++k)
      if ((*r)[k].ExisteNoPiso != 0)
        (*r)[k].bwMinimo = (*r)[k].hMinimo = (*r)[k].blinhaMinimo = (*r)[k].hlinhaMinimo = 0;
    if (!gravarPilares(p, *r, int32_t(r->size()) - 1)) {
      e.critica("Não foi possível gravar o arquivo " + p.string());
      ok = false;
    }
  }
  reiniciaNavegacao(s);
  return ok;
}

std::optional<ArquivoDimensoes> LeDimensoes(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  const auto p = caminhoDimensoes(e.ObraEmUso);
  auto r = TextReader::open(p);
  if (!r) {
    e.critica("Arquivo de dimensões salvas não encontrado: " + p.string());
    return std::nullopt;
  }
  ArquivoDimensoes a;
  auto recusa = [&](const char* motivo) -> std::optional<ArquivoDimensoes> {
    e.critica(std::string(motivo) + ": " + p.string());
    return std::nullopt;
  };
  if (!r->readInt(a.niveis) || a.niveis < 1) return recusa("Arquivo de dimensões salvas sem o número de pisos");
  // With another level count every row after the first record would land on the wrong level.
  if (a.niveis != niveisPorPilar(s)) return recusa("Arquivo de dimensões salvas feito para outro número de pisos");
  std::string linha;
  while (r->readLine(linha)) {
    if (linha.empty()) continue;
    LinhaDimensao d;
    char resto = 0;
    // The sixth conversion catches trailing text: a good row gives exactly 5, a row with something
    // after the bar position gives 6 and is refused.
    const int lidos = std::sscanf(linha.c_str(), "%f %f %f %f %d %c", &d.bw, &d.h, &d.blinha, &d.hlinha, &d.bitola, &resto);
    if (lidos == 1 && d.bw == -1.0f) break;  // the closing "-1" lines
    if (lidos != 5 || d.bitola < 0 || d.bitola > 9 || d.bw < 0 || d.h < 0 || d.blinha < 0 || d.hlinha < 0)
      return recusa("Arquivo de dimensões salvas com linha inválida");
    a.linhas.push_back(d);
  }
  // Each record needs one row per level: 10 rows for 4 levels leave 2 over.
  if (a.linhas.size() % std::size_t(a.niveis) != 0) return recusa("Arquivo de dimensões salvas incompleto");
  return a;
}

bool RedetalhaDimensoes(EstadoColunex& s, Detalhador& det) {
  EstadoPilar& e = s.eng;
  if (!s.dimensoesSalvas) return false;
  fechaTela(s);
  auto a = LeDimensoes(s);
  if (!a) return false;
  for (int32_t i = 1; i <= a->registros(); ++i)
    for (int32_t n = 0; n < a->niveis; ++n) {
      // With 3 levels, record 2 on level 1 is at (2 - 1) * 3 + 1 = 4, the fifth row.
      const LinhaDimensao& d = a->linhas[std::size_t((i - 1) * a->niveis + n)];
      const auto p = caminhoPilaresNivel(e.ObraEmUso, n);
      RecordFile f;
      if (!f.open(p, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) continue;
      TPilarCalculo r;
      if (i > f.count() || !f.get(i, r) || r.ExisteNoPiso == 0) continue;
      r.bwMinimo = d.bw;
      r.hMinimo = d.h;
      r.blinhaMinimo = d.blinha;
      r.hlinhaMinimo = d.hlinha;
      r.BitolaFerro = d.bitola;
      if (!f.put(i, r)) {
        e.critica("Não foi possível gravar o arquivo " + p.string());
        return false;
      }
      // ReprojetaNoPiso opens this file itself and reads the record from it, so the new minimums
      // must be written and the file closed first.
      f.close();
      e.PISOREFERENCIA = n;
      e.PILARREFERENCIA = i;
      ReprojetaNoPiso(s, det, nullptr, d.bitola == 0 ? -99 : -d.bitola);
    }
  reiniciaNavegacao(s);
  return true;
}

bool AceitaTecla(FiltroTecla f, const std::string& texto, int32_t codigo, char32_t ch) {
  for (int32_t k : kTeclasEdicao)
    if (codigo == k) return true;
  std::size_t n = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes.
  for (unsigned char c : texto)
    if ((c & 0xC0) != 0x80) ++n;
  const std::size_t limite = f == FiltroTecla::Inteiro3 ? 3 : f == FiltroTecla::Inteiro4 ? 4 : 7;
  if (n >= limite) return false;
  if (ch >= U'0' && ch <= U'9') return true;
  if (f == FiltroTecla::Decimal7 && ch == U',') return texto.find(',') == std::string::npos;
  return false;
}

}  // namespace vz::colunex
