/*
 * Recalculates the active beam and brings the results of an outside frame analysis into that
 * calculation. The path builders feed two strict readers, whose entries are gathered into one list
 * over both directions. lerAcoesHorizontais must run first: it leaves in the shared state the
 * frame counts, the marks of beams with results and the selected beam. esforcosVento then reads
 * the frame files again and reduces them to one set of values per span in the window data, which
 * RecalculaVigaAtiva hands on to CalculaVigas.
 */
#include "travex/engine/ComandosViga.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace fs = std::filesystem;

ResultadoVigaAtiva RecalculaVigaAtiva(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg) {
  ResultadoVigaAtiva r;
  // 2-3.
  if (st.VigaAtiva == 0) return r;
  if (st.Vigas.Status == 0) {
    msg.mostra(kTituloCriticaCalculo, "Antes de calcular execute o levantamento de cargas.");
    return r;
  }
  // 4-5. The calculation writes the reactions and the record; a refused beam
  // leaves its record on disk as it was, and the window reloads it. What the
  // beam's calculation writes (its record, the reactions at its nodes, its
  // choice file, report and calculated mark) is committed as one set, and
  // only while the floor's model is still the one loaded.
  std::optional<CalculoEmConjunto> conjunto;
  // When a set is already open, this call joins it and leaves the confirmation to whoever opened
  // it; otherwise it opens its own and confirms it below.
  if (!CalculoEmConjunto::ativo()) {
    conjunto.emplace(st, msg);
    if (!conjunto->ok()) return r;
  }
  // Taken before VigaAtiva is cleared below, because the caller needs it to reload the beam. The
  // early returns above leave it at 0, so nothing is reloaded.
  r.registro = st.VigaAtiva;
  const CalculoVigaResultado c = CalculaVigas(st, st.VigaAtiva, kCalculaVigaAtiva, janela, msg);
  bool gravada = c.gravada;
  // Both files are flushed before the set is confirmed. The loop stops at the first failure, so
  // the message appears once.
  for (RecordFile* f : {&st.ArquivoViga, &st.ArquivoPilar})
    if (!f->flush()) {
      msg.mostra(kTituloCriticaCalculo, "Não foi possível gravar os arquivos de vigas e pilares deste piso.");
      gravada = false;
      break;
    }
  if (conjunto && !conjunto->confirma()) gravada = false;
  st.VigaAtiva = 0;
  // The calculation cleared the beam's crack marks.
  st.AlterouFissura = 1;
  // A beam whose results did not all reach the disk does not count as calculated.
  r.calculada = c.calculada && gravada;
  return r;
}

// ---------------------------------------------------------------------------
fs::path caminhoContagemPorticos(std::string_view obra, int direcao) {
  // An unusable project code or direction gives an empty path, which the readers report as a
  // missing file.
  if (!isSafeProjectCode(obra) || (direcao != 1 && direcao != 2)) return {};
  return obraFile(obra, cformat("estab%d.hor", direcao));
}

fs::path caminhoPortico(std::string_view obra, int direcao, int32_t portico) {
  if (!isSafeProjectCode(obra) || (direcao != 1 && direcao != 2) || portico < 1) return {};
  // The frame number stands directly before "txt", with no second dot: direction 2, frame 3 gives
  // "PorVigas2.3txt". The capital V differs between the two directions and matters on a
  // case-sensitive file system.
  return obraFile(obra, cformat(direcao == 1 ? "Porvigas1.%dtxt" : "PorVigas2.%dtxt", portico));
}

namespace {

// Expects the position taken before the failed read, so that the line named is that of the value
// at fault.
std::string ondeEsta(const TextReader& r, std::size_t pos, const fs::path& arquivo) {
  return cformat(" (arquivo %s, linha %d)", arquivo.string().c_str(), r.lineOfValueAt(pos));
}

}  // namespace

// An entry is four integers, followed by six floats when c is above 0. For example "1 1 5 2" plus
// six floats, then "1 0 0 0", gives two entries: the second has no floats and its b of 0 ends the
// list.
Resultado<std::vector<EntradaPortico>> lerPortico(const fs::path& arquivo) {
  using R = Resultado<std::vector<EntradaPortico>>;
  auto r = arquivo.empty() ? std::nullopt : TextReader::open(arquivo);
  if (!r) return R::ausente("Arquivo " + arquivo.string() + " não encontrado");
  std::vector<EntradaPortico> entradas;
  for (;;) {
    EntradaPortico e;
    int32_t* inteiros[] = {&e.a, &e.b, &e.c, &e.d};
    for (int32_t* v : inteiros) {
      const std::size_t pos = r->position();
      if (r->atEnd() || !r->readWholeInt(*v))
        return R::falha("Arquivo de pórtico com número inteiro esperado" + ondeEsta(*r, pos, arquivo) +
                        ": ações horizontais não lidas.");
    }
    if (e.c > 0)
      for (float& f : e.f) {
        const std::size_t pos = r->position();
        // Infinities must be refused here, since one would win every maximum taken in
        // esforcosVento.
        if (r->atEnd() || !r->readFloat(f) || !std::isfinite(f))
          return R::falha("Arquivo de pórtico com número esperado" + ondeEsta(*r, pos, arquivo) +
                          ": ações horizontais não lidas.");
      }
    // Stored before b is tested, so the closing entry counts too and may itself carry forces.
    entradas.push_back(e);
    if (e.b <= 0) return entradas;
  }
}

Resultado<int32_t> lerContagemPorticos(const fs::path& arquivo) {
  using R = Resultado<int32_t>;
  auto r = arquivo.empty() ? std::nullopt : TextReader::open(arquivo);
  if (!r) return R::ausente("Arquivo " + arquivo.string() + " não encontrado");
  int32_t n = 0;
  const std::size_t pos = r->position();
  if (r->atEnd() || !r->readWholeInt(n))
    return R::falha("Número de pórticos ilegível" + ondeEsta(*r, pos, arquivo) + ".");
  // The count sets how many file names lerTodosPorticos tries, so it is bounded here. 0 is
  // accepted and means no frames in that direction.
  if (n < 0 || n > kMaxPorticos)
    return R::falha(cformat("Número de pórticos %d fora de 0 a %d", n, kMaxPorticos) + ondeEsta(*r, pos, arquivo) +
                    ".");
  return n;
}

namespace {

// Every frame file of both directions that exists, read whole; false (told)
// when one is garbled.
bool lerTodosPorticos(const EstadoTravex& st, std::vector<EntradaPortico>& todas, MessageSink& msg) {
  // Entry 0 is a filler so that the direction, 1 or 2, indexes the counts directly.
  const int32_t contagem[3] = {0, st.numerodeporticosX, st.numerodeporticosY};
  // Up to 999 frame names a direction, any of them missing: one listing.
  ListingScope umaListagem;
  for (int dir = 1; dir <= 2; ++dir)
    for (int32_t k = 1; k <= contagem[dir]; ++k) {
      auto e = lerPortico(caminhoPortico(st.ObraEmUso, dir, k));
      if (!e) {
        // A gap in the numbering is skipped, while a garbled file stops the whole reading. `todas`
        // may then hold the entries of earlier frames, and both callers drop it.
        if (e.arquivoAusente()) continue;
        msg.mostra(kTituloCritica, e.erro());
        return false;
      }
      todas.insert(todas.end(), e->begin(), e->end());
    }
  return true;
}

}  // namespace

bool lerAcoesHorizontais(EstadoTravex& st, MessageSink& msg) {
  // 1. A count file that does not open leaves its count as it was.
  int32_t* contagens[3] = {nullptr, &st.numerodeporticosX, &st.numerodeporticosY};
  for (int dir = 1; dir <= 2; ++dir) {
    auto n = lerContagemPorticos(caminhoContagemPorticos(st.ObraEmUso, dir));
    if (n) *contagens[dir] = *n;
    else if (!n.arquivoAusente()) msg.mostra(kTituloCritica, n.erro());
  }
  // Both directions are required: counts of 4 and 0 load nothing, although the counts just read
  // stay in the state.
  if (st.numerodeporticosX <= 0 || st.numerodeporticosY <= 0) return false;
  // 2.
  std::vector<EntradaPortico> todas;
  if (!lerTodosPorticos(st, todas, msg)) return false;
  // The old marks are cleared after the frame files have been read, so a garbled one leaves the
  // earlier marks and selection in place.
  std::fill(st.NuVigaVento.begin(), st.NuVigaVento.end(), 0);
  // Numbers above kMaxVigaVento are passed over, as they have no place in the marks.
  for (const EntradaPortico& e : todas)
    if (e.c > 0 && e.c <= kMaxVigaVento) st.NuVigaVento[std::size_t(e.c)] = 1;
  // Stays 0 when no beam is marked; the function still returns true.
  st.NuVgDoVento = 0;
  for (int32_t c = 1; c <= kMaxVigaVento; ++c)
    if (st.NuVigaVento[std::size_t(c)] > 0) {
      st.NuVgDoVento = c;
      break;
    }
  return true;
}

int32_t proximaVigaVento(const EstadoTravex& st) {
  // Clamped so that both loops index within the marks whatever number the state holds.
  const int32_t atual = std::clamp(st.NuVgDoVento, 0, kMaxVigaVento);
  for (int32_t c = atual + 1; c <= kMaxVigaVento; ++c)
    if (st.NuVigaVento[std::size_t(c)] > 0) return c;
  // Runs up to and including the current number, so a lone marked beam is returned again. With 3,
  // 7 and 12 marked, 7 leads to 12 and 12 back to 3.
  for (int32_t c = 1; c <= atual; ++c)
    if (st.NuVigaVento[std::size_t(c)] > 0) return c;
  return st.NuVgDoVento;
}

bool esforcosVento(const EstadoTravex& st, JanelaCalculo& janela, MessageSink& msg) {
  if (st.numerodeporticosX <= 0 || st.numerodeporticosY <= 0 || st.VigaAtiva == 0) return false;
  // Keeps the span index within the tables even if the beam record holds a larger number.
  const int32_t n = std::clamp(st.Vigas.NumeroDeVaos, 0, kMaxVaosViga);
  std::vector<EntradaPortico> todas;
  if (!lerTodosPorticos(st, todas, msg)) return false;
  for (int32_t j = 1; j <= n; ++j) {
    const auto s = std::size_t(j);
    // Cleared per span so that values of an earlier beam or selection do not enter the maxima.
    // Spans above n are not touched.
    janela.MomentoVentoE[s] = janela.MomentoVentoD[s] = janela.CortanteVentoE[s] = janela.CortanteVentoD[s] = 0.0f;
    for (const EntradaPortico& e : todas) {
      if (e.c <= 0 || e.c != st.NuVgDoVento || e.d != j) continue;
      // Signs are dropped: moments of -12.5 and 8 leave 12.5. The four maxima are independent, so
      // the values of one span may come from different frames.
      janela.MomentoVentoE[s] = std::max(janela.MomentoVentoE[s], std::fabs(e.f[2]));
      janela.MomentoVentoD[s] = std::max(janela.MomentoVentoD[s], std::fabs(e.f[5]));
      janela.CortanteVentoE[s] = std::max(janela.CortanteVentoE[s], std::fabs(e.f[1]));
      janela.CortanteVentoD[s] = std::max(janela.CortanteVentoD[s], std::fabs(e.f[4]));
    }
  }
  // Set even when no entry matched; the spans then carry zeros.
  janela.temefeitovento = 1;
  return true;
}

}  // namespace vz::travex
