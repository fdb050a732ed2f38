/*
 * Writes a small project to disk, starts the column program on it and runs the load take-down, so
 * a test can edit the input files and read back the level copies. Call inicia before desce; both
 * work on the same state and log.
 */
#pragma once
// A project in a throw-away base directory with the column program's state
// started on it, a message log and a question dialog answered from a queue.
#include <deque>
#include <string>
#include <vector>

#include "colunex/shell/Descida.h"
#include "colunex/shell/EstadoColunex.h"
#include "colunex/shell/Inicio.h"
#include "colunex/shell/tests/ModeloObra.h"
#include "shared/model/arquivos.h"
#include "shared/tests/TempBase.h"

namespace vz::colunex::teste {

struct Perguntas : Perguntador {
  std::deque<int32_t> respostas;  // empty: "Não"
  std::vector<std::string> feitas;
  // Answers are used up in order: with one queued, the first question gets it and the second gets
  // kRespNao.
  int32_t pergunta(const std::string&, const std::string& texto) override {
    feitas.push_back(texto);
    if (respostas.empty()) return kRespNao;
    const int32_t r = respostas.front();
    respostas.pop_front();
    return r;
  }
};

struct ObraTeste {
  test::TempBase base;
  Modelo modelo;
  MessageLog log;
  Perguntas perguntas;
  EstadoColunex s;
  std::string obra = "OB1";

  explicit ObraTeste(Modelo m = {}, int32_t reduzcada = 2, bool gravar = true) : modelo(std::move(m)) {
    if (gravar) {
      // EXPECT, because ASSERT returns from the function and does not compile in a constructor.
      EXPECT_TRUE(gravaObra(modelo, obra, reduzcada));
    }
    s.eng.mensagens = &log;
  }
  bool inicia() { return IniciaColunex(s).configuracaoLida; }
  bool desce() { return DescidaDeCargas(s, perguntas); }

  std::vector<TPilarCalculo> nivel(int32_t n) {
    // A failed read gives an empty vector, so check the size before indexing record 1.
    auto r = lerPilares(caminhoPilaresNivel(obra, n));
    return r ? *r : std::vector<TPilarCalculo>{};
  }
  void gravaNivel(int32_t n, const std::vector<TPilarCalculo>& v) {
    // Record 0 is not counted: a 3 by 2 grid has seven entries and passes 6.
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel(obra, n), v, int32_t(v.size()) - 1));
  }
  std::vector<TPilarCalculo> tipo(int32_t t) {
    auto r = lerPilares(caminhoPilares(obra, t));
    return r ? *r : std::vector<TPilarCalculo>{};
  }
  void gravaTipo(int32_t t, const std::vector<TPilarCalculo>& v) {
    ASSERT_TRUE(gravarPilares(caminhoPilares(obra, t), v, int32_t(v.size()) - 1));
  }
  bool temMensagem(const std::string& parte) const {
    for (const auto& m : log.msgs)
      if (m.texto.find(parte) != std::string::npos) return true;
    return false;
  }
};

}  // namespace vz::colunex::teste
