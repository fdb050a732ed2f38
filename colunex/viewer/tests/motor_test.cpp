#include <gtest/gtest.h>

#include "colunex/viewer/motor.h"
#include "platform/canvas.h"
#include "shared/palette.h"
#include "shared/tests/TempBase.h"

namespace vz::colunex {
namespace {

using Kind = RecordingCanvas::Kind;

std::string cabecalho(const std::vector<std::tuple<std::string, float, int>>& pisos) {
  std::string s = "Obra\nDono\nRua\n\n" + std::to_string(pisos.size()) + "\n";
  for (int i = 0; i < 24; ++i) {
    if (std::size_t(i) < pisos.size()) {
      const auto& [n, pd, q] = pisos[std::size_t(i)];
      s += n + "\n" + std::to_string(pd) + "\n" + std::to_string(q) + "\n1\n";
    } else {
      s += "(null)\n0.0\n0\n0\n";
    }
  }
  return s;
}

TEST(ProjetoVisor, ReadsItsOwnCopyOfTheHeaderAndMapsLevelsToFloors) {
  test::TempBase base;
  base.write("tabelas/ObraAtiva.par", "OB\n1\n1\n");
  base.write("obras/OB/OB.edi", cabecalho({{"Cobertura", 2.8f, 1}, {"UmNomeMuitoLongo", 3.0f, 4}, {"(null)", 1.0f, 2}}));
  ProjetoVisor p;
  EXPECT_EQ(LeProjetoVisor(p, 9), "");
  EXPECT_EQ(p.ObraEmUsodes, "OB");
  EXPECT_EQ(p.NumeroDePisosdes, 3);
  EXPECT_EQ(p.PisoAtivodes, 3);  // lowered to the floor count
  EXPECT_EQ(p.NomePisosdes[2], "UmNomeMuit");
  EXPECT_EQ(p.NomePisosdes[3], "");
  EXPECT_EQ(p.Numero_de_Pisos, 7);
  EXPECT_EQ(p.dados.Endereco, "Rua");

  // Three floor types, the second repeated 4 times.
  const int32_t esperado[] = {1, 2, 2, 2, 2, 3, 3};
  for (int32_t n = 0; n < 7; ++n) EXPECT_EQ(PisoDoNivel(p, n), esperado[n]) << n;
  EXPECT_EQ(NivelDoPiso(p, 1), 0);
  EXPECT_EQ(NivelDoPiso(p, 2), 1);
  EXPECT_EQ(NivelDoPiso(p, 3), 5);
  EXPECT_EQ(PassoNivel(6, 1, 7), 6);
  EXPECT_EQ(PassoNivel(0, -1, 7), 0);
  EXPECT_EQ(PassoNivel(3, 1, 7), 4);

  // A missing header: the level count is 0, the floors stay, a message.
  std::filesystem::remove(base.dir() / "obras/OB/OB.edi");
  EXPECT_FALSE(LeProjetoVisor(p, 1).empty());
  EXPECT_EQ(p.Numero_de_Pisos, 0);
  EXPECT_EQ(p.NomePisosdes[1], "Cobertura");
}

TEST(ListasDeDesenhos, ListExistingFilesInTableOrderWithoutRegardToCase) {
  test::TempBase base;
  ProjetoVisor p;
  p.ObraEmUsodes = "OB";
  p.PisoAtivodes = 2;
  p.NumeroDePisosdes = 3;
  p.NomePisosdes[2] = "Tipo";
  base.write("obras/OB/OB.edi", "");
  EXPECT_TRUE(ListaDesenhos(TipoDesenho::Pilares, true, p, 1).empty());
  base.write("obras/OB/OB1P.12", "");
  base.write("obras/OB/ob1p.3", "");
  base.write("obras/OB/OB2P.4", "");   // another level
  base.write("obras/OB/OBP1.1", "");   // a sheet
  base.write("obras/OB/OBPF0.2", "");
  base.write("obras/OB/OBDLB.2", "");
  auto c = ListaDesenhos(TipoDesenho::Pilares, true, p, 1);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].titulo, "Pilar 3 Piso Tipo");
  EXPECT_EQ(c[0].arquivo, "OB1P.3");
  EXPECT_EQ(c[1].arquivo, "OB1P.12");
  auto f = ListaDesenhos(TipoDesenho::Pilares, false, p, 1);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].titulo, "Prancha 1 de Pilares Piso Tipo");
  auto l = ListaDesenhos(TipoDesenho::Lajes, true, p, 1);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].titulo, "Armadura nos Bordos lajes Piso  Tipo");
  EXPECT_EQ(l[1].titulo, "Formas Piso  Tipo");
  EXPECT_TRUE(ListaDesenhos(TipoDesenho::Vigas, true, p, 1).empty());
  p.ObraEmUsodes = "../x";
  EXPECT_TRUE(ListaDesenhos(TipoDesenho::Pilares, true, p, 1).empty());
}

// A floor of two columns joined by a beam bar, a window and a door.
struct Planta {
  PisoViewer p;
  ExibicaoPlanta x;
  UniversoPixel u;
  Planta() {
    TPontoCalculo a{}, b{}, c{};
    a.x = 1000, a.y = 1000, a.NumeroPilar = 1, a.TipoNo = 1;
    b.x = 5000, b.y = 1000, b.NumeroPilar = 2, b.TipoNo = 0;
    c.x = -3000, c.y = 3000, c.TipoNo = 2;  // inactive
    p.Pontosdes = {a, b, c};
    TBarraCalculo br{};
    br.PontoInicial = 1, br.PontoFinal = 2, br.Laje1 = 3, br.LadoLaje1 = 2, br.Laje2 = 4, br.LadoLaje2 = 1;
    br.IndiceViga = 5, br.NumeroViga = 2;
    TBarraCalculo solta{};
    solta.PontoInicial = 2, solta.PontoFinal = 1;
    p.Barrasdes = std::vector<TBarraCalculo>(12, solta);
    p.Barrasdes[11] = br;
    p.PILARdes.resize(4);
    for (int k = 1; k <= 2; ++k)
      for (int i = 0; i < 12; ++i) p.PILARdes[std::size_t(k)].Vertice[i] = {i % 2 ? 100 : -100, i % 3 ? 100 : -100};
    p.PILARdes[2].Detalhado = 990;
    TPortaJanelaPJ janela{}, porta{};
    janela.tipo = 1, janela.x1 = 2000, janela.y1 = 2000, janela.x2 = 3000, janela.y2 = 2000;
    porta.tipo = 0, porta.x1 = 2000, porta.y1 = 3000, porta.x2 = 3000, porta.y2 = 3000;
    p.PortaJanelasdes = {janela, porta};
    x.corpilardes = 4, x.corfundodes = 15, x.corbrdes = 9, x.corvgdes = 12, x.corpjdes = 5;
    x.mostrapilardes = 1;
    x.mostranomebarrades = x.mostranomebordodes = x.mostranomevigades = x.mostranomepjdes = 1;
    u.InitUniverso(400, 400);
    u.SetUniverso(0, 0, 8000, 8000);  // 20 mm a pixel
  }
  RecordingCanvas desenha(int32_t sel = 9999) {
    RecordingCanvas c(400, 400);
    DesenhaPlanta(c, u, {&p, &x, sel, false});
    return c;
  }
};

TEST(PlantaNaTela, LayersColoursLabelsAndTheSelectedColumn) {
  Planta pl;
  RecordingCanvas c = pl.desenha(1);
  ASSERT_FALSE(c.of(Kind::Clear).empty());
  EXPECT_EQ(c.of(Kind::Clear)[0].v[0], double(0xFFFFFFFFu));
  // Bar 12's label, 2 pixels below the middle of the horizontal bar.
  auto t = c.texts("B12 [L3,2]<->[L4,1] V5[2]");
  ASSERT_EQ(t.size(), 1u);
  const double s = TamanhoRotuloPlanta(20);
  EXPECT_EQ(t[0].st.fillColor, TabCores[0]);
  EXPECT_DOUBLE_EQ(t[0].v[3], double(pl.u.Yuniv(1000 - 2 * 20.0)) + 4 + s);  // bottom of the box
  // The beam bar is drawn again in the beam colour; windows get a white core.
  int viga = 0, nucleo = 0, porta = 0;
  for (const auto& op : c.of(Kind::Line)) {
    if (op.st.strokeColor == TabCores[12]) ++viga;
    if (op.st.strokeColor == TabCores[15] && op.st.strokeThickness == 2.0f) ++nucleo;
    if (op.st.strokeColor == TabCores[5] && op.st.strokeThickness == 4.0f) ++porta;
  }
  EXPECT_EQ(viga, 1);
  EXPECT_EQ(nucleo, 1);
  EXPECT_EQ(porta, 2);
  // Column 1 is selected: outline and label in 15 - corpilardes; column 2
  // (990) has its label but no outline; the inactive node shows nothing.
  auto contornos = c.of(Kind::Polygon);
  ASSERT_EQ(contornos.size(), 1u);
  EXPECT_EQ(contornos[0].st.strokeColor, TabCores[11]);
  EXPECT_EQ(contornos[0].st.strokeThickness, 8.0f);
  ASSERT_EQ(contornos[0].pts.size(), 12u);  // P1, P11, P12, P2, P5, P6, P4, P8, P7, P3, P10, P9
  EXPECT_EQ(contornos[0].pts[0], (PointF{double(pl.u.Xuniv(1000 - 100)), double(pl.u.Yuniv(1000 - 100))}));
  EXPECT_EQ(contornos[0].pts[1], (PointF{double(pl.u.Xuniv(1000 - 100)), double(pl.u.Yuniv(1000 + 100))}));
  ASSERT_EQ(c.texts("P1").size(), 1u);
  EXPECT_EQ(c.texts("P1")[0].st.fillColor, TabCores[11]);
  // "P2" twice: column 2 in the column colour, the door (opening 2) in its own.
  ASSERT_EQ(c.texts("P2").size(), 2u);
  EXPECT_EQ(c.texts("P2")[0].st.fillColor, TabCores[5]);
  EXPECT_EQ(c.texts("P2")[1].st.fillColor, TabCores[4]);
  ASSERT_EQ(c.texts("J1").size(), 1u);
  EXPECT_TRUE(c.texts("P3").empty());

  // Bar names off: loose bars in the background colour; background 0 black.
  pl.x.mostranomebarrades = 0;
  pl.x.corfundodes = 0;
  RecordingCanvas d = pl.desenha();
  EXPECT_EQ(d.of(Kind::Clear)[0].v[0], double(0xFF000000u));
  int fundo = 0;
  for (const auto& op : d.of(Kind::Line)) fundo += op.st.strokeColor == 0xFF000000u && op.st.strokeThickness == 1.0f;
  EXPECT_EQ(fundo, 12);
  EXPECT_TRUE(d.texts("B12 [L3,2]<->[L4,1] V5[2]").empty());
  EXPECT_EQ(d.texts(" [L3,2]<->[L4,1] V5[2]").size(), 1u);
}

TEST(PlantaNaTela, FaceAlignmentMovesTheSectionOntoTheBeamFace) {
  Planta pl;
  TPontoCalculo no = pl.p.Pontosdes[0];
  no.Auxiliar = 99900.0f;
  TPilarCalculo r{};
  r.bw = 20, r.h = 50, r.DeltaX = 7, r.DeltaY = 9;
  r.BarraReferencia = 12;  // horizontal
  pl.p.Barrasdes[11].EspessuraParede = 14;
  r.Alinha[2] = 1;
  int32_t dx = 0, dy = 0;
  AlinhamentoDeFace(pl.p, no, r, dx, dy);
  EXPECT_EQ(dx, 180);
  EXPECT_EQ(dy, 9);  // no marker for y: the record's offset
  no.Auxiliar = 99910.0f;  // 12 cm whatever the bar says
  AlinhamentoDeFace(pl.p, no, r, dx, dy);
  EXPECT_EQ(dx, 190);
  r.Alinha[3] = 1;  // both flags set count as unset
  AlinhamentoDeFace(pl.p, no, r, dx, dy);
  EXPECT_EQ(dx, 7);
}

TEST(DesenhoNaTela, CirclesTextsAndSheetTemplates) {
  ModeloDesenho m;
  m.elemento = true;
  m.Circulos.add({0, 0, 40, 20, 8});
  TextoModelo h, v;
  h.p.x = 100, h.p.y = 100, h.texto = "H";
  v.p.x = 200, v.p.y = 100, v.p.orientacao = 1, v.texto = "V";
  m.Textos.add(h);
  m.Textos.add(v);
  ConfigDxf cfg;
  cfg.tabcortexto = {9, 0, 0};
  cfg.cortraco = {0, 12, 0, 0};
  cfg.pittraco = {1, 3, 1, 1};
  UniversoPixel u;
  u.InitUniverso(100, 100);
  u.SetUniverso(0, 0, 4000, 4000);  // 40 units a pixel
  RecordingCanvas c(100, 100);
  DesenhaModeloNaTela(c, u, m, cfg, 15);
  // The 40 x 20 box is an ellipse on the screen, in the circle rule's pen.
  auto e = c.of(Kind::Ellipse);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].v, (std::vector<double>{0, double(u.Yuniv(20)), 1, 100}));
  EXPECT_EQ(e[0].st.strokeColor, TabCores[12]);
  EXPECT_EQ(e[0].st.strokeThickness, 3.0f);
  // Texts at size 7.5, in the slot's colour; the vertical one turned.
  ASSERT_EQ(c.texts("H").size(), 1u);
  EXPECT_FLOAT_EQ(c.texts("H")[0].st.fontSize, 7.5f);
  EXPECT_EQ(c.texts("H")[0].st.fillColor, TabCores[9]);
  EXPECT_TRUE(c.texts("H")[0].st.matrix.isIdentity());
  ASSERT_EQ(c.texts("V").size(), 1u);
  EXPECT_FALSE(c.texts("V")[0].st.matrix.isIdentity());
  // Repeated redisplays draw every text at the same place.
  RecordingCanvas c2(100, 100);
  DesenhaModeloNaTela(c2, u, m, cfg, 15);
  EXPECT_EQ(c2.texts("H")[0].v, c.texts("H")[0].v);

  // A sheet: template lines times 10 in palette 1; the circle in its square box.
  m.elemento = false;
  m.EditRetas.add({1, 2, 30, 2, 0, 7});
  RecordingCanvas c3(100, 100);
  DesenhaModeloNaTela(c3, u, m, cfg, 0);
  EXPECT_EQ(c3.of(Kind::Clear)[0].v[0], double(0xFF000000u));
  auto l = c3.of(Kind::Line);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].v, (std::vector<double>{double(u.Xuniv(10)), double(u.Yuniv(20)), double(u.Xuniv(300)),
                                         double(u.Yuniv(20))}));
  EXPECT_EQ(l[0].st.strokeColor, TabCores[1]);
  auto e3 = c3.of(Kind::Ellipse);
  ASSERT_EQ(e3.size(), 1u);
  EXPECT_EQ(e3[0].v[0], double(u.Xuniv(10)));  // centre 20, radius 10
  EXPECT_EQ(e3[0].v[2], double(u.Xuniv(30)));
}

TEST(DesenhoNaTela, AMissingDrawingIsToldAndLeavesAnEmptyModel) {
  test::TempBase base;
  ModeloDesenho m;
  m.Retas.add({});
  EstadoLeitor st;
  UniversoPixel u;
  u.InitUniverso(452, 350);
  auto r = CarregaDesenho("OB", "OB1P.1", true, {}, st, m, u, ConfigDxf{});
  EXPECT_FALSE(r.lido);
  EXPECT_FALSE(r.mensagem.empty());
  EXPECT_EQ(m.Retas.size(), 0);
  r = CarregaDesenho("OB", "../OB1P.1", true, {}, st, m, u, ConfigDxf{});
  EXPECT_FALSE(r.lido);
}

}  // namespace
}  // namespace vz::colunex
