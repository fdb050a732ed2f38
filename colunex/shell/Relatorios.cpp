/*
 * Builds two plain-text column reports as lists of lines. Both load the records of every level
 * through leNiveis, then go column by column and, within a column, level by level, skipping levels
 * where the column does not exist. Record 0 is not printed, because column numbers start at 1. The
 * shared state changes too: leNiveis closes the two open column files when eprimeiro is set, and
 * clears that flag.
 */
#include "colunex/shell/Relatorios.h"

#include <algorithm>
#include <cmath>

#include "colunex/shell/Inicio.h"
#include "colunex/shell/Tela.h"
#include "shared/model/arquivos.h"
#include "shared/numbers.h"
#include "shared/textio.h"

namespace vz::colunex {

// Counts only bytes that are not UTF-8 continuation bytes, so "Térreo" counts as 6 characters, not
// 7, and gets 6 spaces at width 12. Text already as wide as the column comes back uncut.
std::string alinhaDireita(const std::string& texto, std::size_t largura) {
  std::size_t n = 0;
  for (unsigned char ch : texto)
    if ((ch & 0xC0) != 0x80) ++n;
  return n >= largura ? texto : std::string(largura - n, ' ') + texto;
}

namespace {

using Nivel = std::vector<TPilarCalculo>;

// Each designed level's records (empty when its working copy is missing).
std::vector<Nivel> leNiveis(EstadoColunex& s) {
  if (s.eprimeiro) {
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
  }
  s.eprimeiro = 0;
  std::vector<Nivel> v;
  for (int32_t n = 0; n <= s.ultimoNivelCalculado(); ++n) {
    auto r = lerPilares(caminhoPilaresNivel(s.eng.ObraEmUso, n));
    // The one blank record keeps size() - 1 at zero, and the level keeps its place, so the index
    // in v is still the level number.
    v.push_back(r ? std::move(*r) : Nivel(1));
  }
  return v;
}

const char* nomeTipo(int32_t t) {
  static const char* nomes[6] = {" Qualquer", " Retangular", "    Ele    ", "     Te    ", " Duplo Te  ", "  Circular "};
  return t >= 0 && t <= 5 ? nomes[t] : " ?";
}

}  // namespace

std::vector<std::string> RelatorioVerificacao(EstadoColunex& s) {
  const auto niveis = leNiveis(s);
  const std::string asteriscos(103, '*');
  std::vector<std::string> L = {"Relatório de Verificação do Cálculo", "", "Obra = " + s.eng.ObraEmUso, "", "",
                                asteriscos, asteriscos};
  std::size_t N = 0;
  for (const auto& n : niveis) N = std::max(N, n.size() - 1);
  const int32_t unidade = s.eng.cfg.UnitAcoPilar;
  for (std::size_t i = 1; i <= N; ++i) {
    // The heading waits for the first level where the column exists, so a number with no column
    // prints nothing.
    bool cabecalho = true;
    for (std::size_t n = 0; n < niveis.size(); ++n) {
      if (i >= niveis[n].size() || niveis[n][i].ExisteNoPiso == 0) continue;
      const TPilarCalculo& p = niveis[n][i];
      if (cabecalho) {
        L.push_back(" ");
        L.push_back(asteriscos);
        L.push_back(
            "Pilar   PISO    Detalhado  Tipo         Seção.       Longitudinal     Estribos             Observação");
        L.push_back(asteriscos);
        cabecalho = false;
      }
      std::string t = cformat("%d(%d) ", int32_t(i), p.NumeroPilar) + alinhaDireita(NomePisosTemppi(s, int32_t(n)), 12) + " ";
      t += p.Detalhado == 1 ? " Sim " : " Não ";
      t += nomeTipo(p.TipoSecao);
      t += cformat(" [%.0f , %.0f , %.0f , %.0f]", double(p.bw), double(p.h), double(p.blinha), double(p.hlinha));
      t += cformat(" %10s ", TextoBarras(p, unidade).c_str());
      t += cformat(" %10s ", TextoEstribos(p.Estribo1).c_str());
      t += cformat("%10s", TextoEstribos(p.Estribo2).c_str());
      if (p.AuxAreaFerro > 0.0f) {
        const double aux = p.AuxAreaFerro;
        // One float carries two values: the whole part divided by 10000 is Th and the fraction is
        // Tv. For example, 1234.25 prints as Th 0,1234 and Tv 0,2500.
        const double th = std::floor(aux) / 10000.0, tv = aux - std::floor(aux);
        t += withComma(cformat(" Th %.4f  Tv %.4f ", th, tv));
      }
      if (p.TaxaFerro > 5.0f) t += " >% maior que 5";
      if (p.CargaNoPiso < 0.0f) t += " Carga < 0";
      if (p.CargaAcumulada < 0.0f) t += " > Carga total <  0 ";
      L.push_back(std::move(t));
    }
  }
  L.push_back(asteriscos);
  return L;
}

std::vector<std::string> QuadroDeCargas(EstadoColunex& s) {
  const auto niveis = leNiveis(s);
  const std::string a40(40, '*');
  std::vector<std::string> L = {"", a40, cformat("**  Quadro de Cargas Obra  %5s **", s.eng.ObraEmUso.c_str()), a40,
                                "*  PILAR         PISO         CARGA (T)", a40};
  // With no level read, back() below would be undefined, so only the heading is returned.
  if (niveis.empty()) return L;
  const std::size_t N = niveis.back().size() - 1;
  for (std::size_t i = 1; i <= N; ++i)
    for (std::size_t n = 0; n < niveis.size(); ++n) {
      if (i >= niveis[n].size() || niveis[n][i].ExisteNoPiso == 0) continue;
      const TPilarCalculo& p = niveis[n][i];
      L.push_back(cformat("%d(%d)     ", int32_t(i), p.NumeroPilar) + alinhaDireita(NomePisosTemppi(s, int32_t(n)), 12) +
                  "       " + commaFormat("%10.2f", double(p.CargaAcumulada)));
      // The rule follows a line of the last level only, which ends that column's group.
      if (n + 1 == niveis.size()) L.push_back(std::string(39, '*'));
    }
  return L;
}

}  // namespace vz::colunex
