/*
 * Runs a floor save as a series of changes to plain fields, each batch announced through mudou so
 * a window can follow along. Button2Click packs the floor number and record counts into a
 * DestinoLancamento, passes it to GravaArquivosDeLancamento and turns the result into the status
 * line. Callers set PisoDestino, copiaarquiterura and the counts beforehand, because nothing here
 * derives them from the state.
 */
#include "plantor/architecture/Salvalancamento.h"

#include "shared/encoding.h"

namespace vz::plantor {

namespace {

std::string nomeDoPiso(const CabecalhoObra& cab, int32_t piso) {
  // Guards the index into NomePisos: floor 0 or kMaxPisos + 1 yields an empty name.
  if (piso < 1 || piso > kMaxPisos) return {};
  return cp1252ToUtf8(cab.NomePisos[std::size_t(piso)]);
}

}  // namespace

void Salvalancamento::FormCreate(const std::string& obra, const CabecalhoObra& cab) {
  Edit1 = cp1252ToUtf8(obra);
  PisoAtual = PisoDestino;
  Edit29 = nomeDoPiso(cab, PisoDestino);
  mudou();
}

void Salvalancamento::Show() {
  visivel = true;
  mudou();
}

bool Salvalancamento::Button2Click(PlantorState& st, const std::string& obra, int32_t tipochamada,
                                   const CabecalhoObra& cab, const ZoomDoPiso& zoom, std::string* erro,
                                   const std::function<void()>& processa) {
  Edit2 = kSalvandoPiso;
  PisoAtual = PisoDestino;
  Edit29 = nomeDoPiso(cab, PisoDestino);
  AniIndicator1 = true;
  salvaArquitetura = copiaarquiterura;
  mudou();
  // The write runs inside this call, so pending messages must run now for the busy state to be
  // painted first.
  if (processa) processa();

  DestinoLancamento d;
  d.PisoAtual = PisoAtual;
  d.salvaArquitetura = salvaArquitetura;
  d.tipochamada = tipochamada;
  d.NuBarrasVigaDestino = NuBarrasVigaDestino;
  d.numerojanelasDestino = numerojanelasDestino;
  d.NumeroDeVigasDestino = NumeroDeVigasDestino;
  d.nuvinculosDestino = nuvinculosDestino;
  d.NumeroDeLajesDestino = NumeroDeLajesDestino;
  std::string motivo;
  const bool ok = GravaArquivosDeLancamento(st, obra, d, zoom, &motivo, processa);
  if (erro) *erro = motivo;

  AniIndicator1 = false;
  Edit2 = ok ? kPisoSalvo : kPisoNaoSalvo;
  visivel = false;
  mudou();
  if (processa) processa();
  return ok;
}

void Salvalancamento::Button3Click() {
  visivel = false;
  mudou();
}

}  // namespace vz::plantor
