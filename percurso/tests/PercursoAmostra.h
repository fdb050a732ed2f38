#pragma once
// The road of the sample building run with no person and no checks, leaving
// in the project's folder what each program reads when it starts: the model
// of every floor type, the load take-off, every beam calculated floor by
// floor from the top, the column program's take-down, design of every
// column, drawings and hand-off ("Ok"). The sample project keeps these
// results (the sample test regenerates them and compares), so a new user
// opens every program on a real building.
#include <filesystem>
#include <string>

#include "colunex/shell/TZCalculaPilar.h"
#include "percurso/LevantamentoCargas.h"
#include "percurso/tests/CargasConservadas.h"
#include "percurso/tests/ModeloPercurso.h"
#include "platform/dialogs.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"

namespace vz::percurso::teste {

inline std::string textoDasMensagens(const MessageLog& log) {
  std::string s;
  for (const auto& m : log.msgs) s += m.titulo + ": " + m.texto + "\n";
  return s;
}

// The road from the model of every floor of `obra` on (its header and
// settings under the current base directory, the calculation driver in
// place): take-off, beams, columns. Returns "" or what went wrong. The column
// window's questions are answered by the dialog script's defaults.
inline std::string calculaPercurso(const std::string& obra, int numeroDePisos) {
  // Level copies of an earlier run would make the take-down compare with them.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(obraDir(obra), ec))
    if (e.path().filename().string().find("PI#") != std::string::npos) std::filesystem::remove(e.path(), ec);
  for (int piso = 1; piso <= numeroDePisos; ++piso)
    if (auto r = levantaCargas(obra, piso); !r) return "levantamento do piso " + std::to_string(piso) + ": " + r.erro();

  {
    travex::EstadoTravex st;
    MessageLog log;
    travex::iniciaTravex(st, log);
    if (!log.msgs.empty()) return "vigas: " + textoDasMensagens(log);
    for (int piso = 1; piso < numeroDePisos; ++piso) {
      if (piso > 1) {
        travex::fecharArquivosPiso(st);
        st.PisoAtivo = piso;
        if (travex::LePonViPi(st, log) != travex::ResultadoCarga::Carregado)
          return "vigas do piso " + std::to_string(piso) + ": " + textoDasMensagens(log);
      }
      const auto r = travex::CalculaTodas(st, travex::janelaPadrao(st), log);
      if (r.erronocalculo != 0 || !mensagensDasVigas(log).empty())
        return "vigas do piso " + std::to_string(piso) + ": " + textoDasMensagens(log);
      log.msgs.clear();
    }
    travex::fecharArquivosPiso(st);
  }

  {
    ::colunex::TZCalculaPilar w;
    TForm3 Form3{&w};
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    if (!w.inicio.configuracaoLida) return "pilares: configuração não lida";
    w.Timer2Timer();
    if (!w.s.descidaFeita) return "pilares: descida não feita";
    w.CalculaTudoClick();
    w.DetalhaPescocoClick();  // the collar under the ground floor
    w.MontaDesenhosClick();
    w.Button14Click();
    if (!w.encerrado) return "pilares: Ok não encerrou";
  }
  return {};
}

// The whole road from the model as ModeloPercurso.h writes it.
inline std::string executaPercurso(const std::string& obra, int numeroDePisos) {
  if (std::string e = gravaModeloPercurso(obra, numeroDePisos); !e.empty()) return "modelo: " + e;
  return calculaPercurso(obra, numeroDePisos);
}

}  // namespace vz::percurso::teste
