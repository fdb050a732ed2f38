#include "plantor/architecture/CarregaPiso.h"

#include <memory>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "shared/project.h"

namespace vz::plantor {

bool Image36Click(PlantorState& st, const JanelaPiso& j) {
  // The files are read into a copy; the live tables change only when every
  // file was read whole. The copy keeps whatever the files do not hold (the
  // seventh integer of each link, the entries beyond each count).
  auto novo = std::make_unique<PlantorState>(st);
  ZoomDoPiso z;
  if (j.DeltaZoom) z.DeltaZoom = *j.DeltaZoom;
  if (j.DeltaZoomINOUT) z.DeltaZoomINOUT = *j.DeltaZoomINOUT;
  if (j.processaMensagens) j.processaMensagens();
  LeituraDoPiso r = LeArquivosDeLancamento(*novo, z, j.ObraEmUso, st.PisoAtivo, st.arquiteturavelha == 1,
                                           j.processaMensagens);
  if (!r.ok) {
    if (j.mensagens) j.mensagens->mostra(kTituloCriticaDados, r.texto);
    return false;
  }
  st = std::move(*novo);
  if (j.DeltaZoom) *j.DeltaZoom = z.DeltaZoom;
  if (j.DeltaZoomINOUT) *j.DeltaZoomINOUT = z.DeltaZoomINOUT;

  // View reset to the whole drawing.
  Viewport& v = st.vista;
  v.xcliente = 0;
  v.ycliente = 0;
  v.R_max = v.Delta_Rx = j.larguraCanvas;
  v.R_may = v.Delta_Ry = j.alturaCanvas;
  if (st.Limitex >= 1e-5 && st.Limitey >= 1e-5 && j.larguraCanvas > 0 && j.alturaCanvas > 0) {
    v.XUMIN = 0;
    v.YUMIN = 0;
    v.XUMAX = st.Limitex;
    v.YUMAX = st.Limitey;
    v.Delta_RUx = st.Limitex;
    v.Delta_RUy = st.Limitey;
    v.Ux = st.Limitex / v.Delta_Rx;
    v.Uy = st.Limitey / v.Delta_Ry;
  }
  if (j.novosBitmaps) j.novosBitmaps();

  st.LeuDxf = 1;
  if (j.redesenha) j.redesenha();
  if (j.mostraSalvo) j.mostraSalvo();
  if (j.limpaComandos) j.limpaComandos();
  if (st.PisoAtivo >= 1 && st.PisoAtivo <= kMaxPisos)
    st.PeDireitoCentimetros = float(alturaCentimetros(st.Cabecalho.PeDireito[std::size_t(st.PisoAtivo)]));
  st.arquiteturavelha = 0;
  return true;
}

}  // namespace vz::plantor
