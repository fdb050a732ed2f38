// The slab panel's commands and the beam links, as plain operations.
#include <gtest/gtest.h>

#include "plantor/model/ComandosLaje.h"
#include "plantor/model/Vinculos.h"
#include "plantor/model/tests/PisoLajes.h"

using namespace vz::plantor;
using namespace vz::plantor::test;

// Checks the slab panel's operations and the beam link table on small floors built in memory by
// PisoLajes, whose state goes to the operations and whose log collects their critiques. A refusal
// is judged three ways: by the returned value, by the messages it adds and by the data it leaves
// alone. The tables count from 1, so 0 can mean that nothing was found. In the first test the
// foundation row has every other condition missing as well, which shows that the floor is tested
// first; the next four rows lack one condition each.
TEST(ComandosLaje, OpeningRefusalsInTheirOrder) {
  const struct {
    int32_t piso, escala, base, pilares, vigas;
    const char* msg;
  } casos[] = {
      {3, 0, 0, 0, 0, " No Piso Fundação não tem Lajes"},
      {1, 0, 1, 1, 1, " Arquitetuna ainda não foi escalonada"},
      {1, 1, 0, 1, 1, " Ponto Base não informado"},
      {1, 1, 1, 0, 1, " Primeiro lance os Pilares"},
      {1, 1, 1, 1, 0, " Primeiro lance as Vigas"},
      {1, 1, 1, 1, 1, nullptr},
  };
  for (const auto& c : casos) {
    PisoLajes p;
    p.st.PisoAtivo = c.piso;
    p.st.desenhoescalonado = c.escala;
    p.st.PontoBaseInformado = c.base;
    p.st.NumeroDePilaresDxf = c.pilares;
    p.st.NumeroDeVigas = c.vigas;
    EXPECT_EQ(PodeAbrirPainelLaje(p.st, 3), c.msg == nullptr);
    if (c.msg) {
      ASSERT_EQ(p.log.msgs.size(), 1u);
      EXPECT_EQ(p.log.msgs[0].texto, c.msg);
    }
  }
  // Without a drawing read the panel is refused silently, so a caller cannot count on a message
  // with every refusal.
  PisoLajes semDesenho;
  semDesenho.st.LeuDxf = 0;
  EXPECT_FALSE(PodeAbrirPainelLaje(semDesenho.st, 3));
  EXPECT_TRUE(semDesenho.log.msgs.empty());
}

// The values fit a half-unit step held between 0 and 7: 6.5 goes to 7, and 7 stays there. Paging
// likewise stops at the first and last entries, and an empty table leaves the index as it was.
TEST(ComandosLaje, StepsAndPaging) {
  EXPECT_EQ(PassoEspessura("6,5", +1), 7.0);
  EXPECT_EQ(PassoEspessura("7", +1), 7.0);
  EXPECT_EQ(PassoEspessura("0,5", -1), 0.0);
  EXPECT_EQ(PassoEspessura("0", -1), 0.0);
  EXPECT_EQ(PassoEspessura("1,5", +1), 2.0);
  EXPECT_FALSE(PassoEspessura("abc", +1));
  EXPECT_EQ(PaginaIndice(10, +1, 10), 10);
  EXPECT_EQ(PaginaIndice(1, -1, 10), 1);
  EXPECT_EQ(PaginaIndice(4, +1, 10), 5);
  EXPECT_EQ(PaginaIndice(3, +1, 0), 3);  // an empty table
}

// With eixo 1 the panel sides are stored one place back, so panel index 0 lands in stored index 3
// and index 1 in stored index 0. BordosDoPainel must undo exactly this turn, or opening and saving
// the panel would rotate the edges. A panel value of -1 leaves the stored edge alone.
TEST(ComandosLaje, EdgeSidesTurnWithTheOrientation) {
  TLaje l;
  const int32_t painel[4] = {1, 2, 0, -1};  // bottom, right, top, left (left unchecked)
  l.condicaobordo[0][3] = 2;
  l.eixo = 0;
  GravaBordos(l, painel);
  EXPECT_EQ(l.condicaobordo[0][0], 1);
  EXPECT_EQ(l.condicaobordo[0][1], 2);
  EXPECT_EQ(l.condicaobordo[0][2], 0);
  EXPECT_EQ(l.condicaobordo[0][3], 2);  // kept
  TLaje t;
  t.eixo = 1;
  GravaBordos(t, painel);
  EXPECT_EQ(t.condicaobordo[0][3], 1);  // panel side 1 -> side 4
  EXPECT_EQ(t.condicaobordo[0][0], 2);  // panel side 2 -> side 1
  EXPECT_EQ(t.condicaobordo[0][1], 0);  // panel side 3 -> side 2
  int32_t volta[4];
  BordosDoPainel(t, volta);
  EXPECT_EQ(volta[0], 1);
  EXPECT_EQ(volta[1], 2);
  EXPECT_EQ(volta[2], 0);
}

TEST(ComandosLaje, SavingThePanel) {
  PisoLajes p;
  p.st.NumeroDeLajes = 2;
  for (int k = 1; k <= 2; ++k) p.st.LAJES[k].xref = k, p.st.LAJES[k].yref = 1, p.st.LAJES[k].numeroapelido = k;
  // These differ from what the panel will offer (40 and 9), so the asserts can tell a kept value
  // from one that was overwritten.
  p.st.LAJES[1].dimensaomista[0] = 11;
  p.st.LAJES[1].tijolomista = 3;
  // SalvaLaje writes to the slab selected here, not to one passed as an argument.
  p.st.AchouALaje = 1;
  PickersLaje pk;
  pk.NumeroUSOS = 4;
  pk.NumeroREVESTES = 5;
  pk.NrRegulariza = 6;
  pk.MaterialLajeMista = 9;
  const int32_t bordos[4] = {1, 1, 2, 0};

  CamposLaje c;
  c.apelidolaje = "12";
  c.alturalajetxt = "10,5";
  c.cargaadilajetxt = "50";
  c.tipolaje = kLajeMacica;
  // Stays checked through all the saves: the solid slab still stores 0 directions, while the
  // lattice slab stores 2.
  c.CheckBox3 = true;
  c.CheckBox1 = false;
  ASSERT_TRUE(SalvaLaje(p.st, c, pk, bordos));
  // A reference into the table, so the asserts after each later save see the new values.
  const TLaje& l = p.st.LAJES[1];
  EXPECT_EQ(l.numeroapelido, 12);
  EXPECT_FLOAT_EQ(l.alturalaje, 10.5f);
  EXPECT_FLOAT_EQ(l.cargaadicional, 50);
  EXPECT_EQ(l.duasdirecoes, 0);  // a solid slab has no directions
  EXPECT_EQ(l.codigouso, 4);
  EXPECT_EQ(l.codigorevestimento, 5);
  EXPECT_EQ(l.codigoregularizacao, 6);
  EXPECT_EQ(l.contornoautomatico, 0);
  EXPECT_EQ(l.condicaobordo[0][2], 2);  // hand edges stored
  EXPECT_FLOAT_EQ(l.dimensaomista[0], 11);

  // A lattice slab keeps its dimensions and brick; a mixed slab takes them.
  c.tipolaje = kLajeTrelica;
  c.mista[0] = "40";
  ASSERT_TRUE(SalvaLaje(p.st, c, pk, bordos));
  EXPECT_EQ(l.duasdirecoes, 2);
  EXPECT_FLOAT_EQ(l.dimensaomista[0], 11);
  EXPECT_EQ(l.tijolomista, 3);
  c.tipolaje = kLajeMista;
  ASSERT_TRUE(SalvaLaje(p.st, c, pk, bordos));
  EXPECT_FLOAT_EQ(l.dimensaomista[0], 40);
  EXPECT_EQ(l.tijolomista, 9);

  // Boxes that are not numbers: a critique and nothing changed.
  const TLaje antes = l;
  // Each row spoils one box through its member pointer. A thickness of "0" is a number but is
  // refused too, and "1,2,3" fails for its second comma.
  for (auto [campo, texto] : {std::pair{&CamposLaje::alturalajetxt, "doze"},
                              std::pair{&CamposLaje::cargaadilajetxt, "1,2,3"},
                              std::pair{&CamposLaje::apelidolaje, "x"}, std::pair{&CamposLaje::hrevesttxt, ""},
                              std::pair{&CamposLaje::alturalajetxt, "0"}}) {
    CamposLaje ruim = c;
    ruim.*campo = texto;
    // The thickness is valid unless it is the box under test. Since 14 is not the stored 10.5, a
    // save that wrote it before finding the bad box would show up against antes.
    ruim.alturalajetxt = campo == &CamposLaje::alturalajetxt ? texto : "14";
    const std::size_t n = p.log.msgs.size();
    EXPECT_FALSE(SalvaLaje(p.st, ruim, pk, bordos)) << texto;
    EXPECT_EQ(p.log.msgs.size(), n + 1) << texto;
    EXPECT_EQ(l, antes) << texto;
  }
}

TEST(ComandosLaje, PickRemoveAndCompact) {
  PisoLajes p;
  p.st.NumeroDeLajes = 4;
  for (int k = 1; k <= 4; ++k) {
    p.st.LAJES[k].xref = 2.0 * k;
    p.st.LAJES[k].yref = 1;
    p.st.LAJES[k].numeroapelido = k;
    p.st.LAJES[k].codigouso = 10 + k;
  }
  // The slabs stand at x = 2, 4, 6 and 8, so 4.2 is nearest to slab 2.
  EXPECT_EQ(LajeMaisProxima(p.st, 4.2, 1), 2);
  RetiraLaje(p.st, 2);
  // Removing a slab in the middle keeps the count, so the numbers of the later slabs hold until
  // the table is compacted; removing the last one lowers the count at once.
  EXPECT_EQ(p.st.NumeroDeLajes, 4);
  EXPECT_EQ(LajeMaisProxima(p.st, 4.2, 1), 3);  // a removed slab is no longer picked
  RetiraLaje(p.st, 4);
  EXPECT_EQ(p.st.NumeroDeLajes, 3);
  EXPECT_TRUE(p.st.CompactaLaje());
  EXPECT_EQ(p.st.NumeroDeLajes, 2);
  // The old slab 3 moved into the gap with its use code 13 and was renumbered from 3 to 2.
  EXPECT_EQ(p.st.LAJES[2].codigouso, 13);
  EXPECT_EQ(p.st.LAJES[2].numeroapelido, 2);
  EXPECT_EQ(LajeMaisProxima(PisoLajes().st, 0, 0), 0);
}

TEST(Vinculos, TableStepsReleaseAndLink) {
  PisoLajes p;
  const int32_t a = p.pilar(0, 2), b = p.pilar(6, 2), c = p.pilar(3, 0), d = p.pilar(3, 4);
  const int32_t v1 = p.viga({{0, 2, a}, {3, 2}, {6, 2, b}});
  const int32_t v2 = p.viga({{3, 0, c}, {3, 2}, {3, 4, d}});
  // The union is recorded on both beams, which is why the table gets two rows for one crossing.
  p.junta(v1, 1, v2);
  p.junta(v2, 1, v1);
  ASSERT_TRUE(CriaTabelaVinculos(p.st));
  ASSERT_EQ(p.st.nuvinculos, 2);
  EXPECT_EQ(p.st.vinculo[1], (TVinculo{0, v1, {v2, 0, 0, 0, 0}}));
  EXPECT_EQ(p.st.vinculo[2], (TVinculo{0, v2, {v1, 0, 0, 0, 0}}));

  VistaVinculo vv = MostraVinculo(p.st, 1);
  EXPECT_EQ(vv.viga, "V1");
  EXPECT_EQ(vv.outras[0], "V2");
  EXPECT_TRUE(vv.outras[1].empty());
  EXPECT_FALSE(vv.liberado);
  // Showing a link also selects its two beams in the state.
  EXPECT_EQ(p.st.AchouAViga, v1);
  EXPECT_EQ(p.st.AchouAViga1, v2);

  EXPECT_EQ(ProximoVinculo(p.st, 2), 2);
  EXPECT_EQ(VinculoAnterior(p.st, 1), 1);
  LiberaVinculo(p.st, 2, true);
  EXPECT_EQ(p.st.AlterouVinculos, 1);
  EXPECT_TRUE(MostraVinculo(p.st, 2).liberado);
  LiberaVinculo(p.st, 2, false);
  EXPECT_FALSE(MostraVinculo(p.st, 2).liberado);

  // Rebuilding links every union again and leaves AlterouVinculos alone.
  LiberaVinculo(p.st, 1, true);
  ASSERT_TRUE(CriaTabelaVinculos(p.st));
  EXPECT_EQ(p.st.vinculo[1].liberado, 0);
  EXPECT_EQ(p.st.AlterouVinculos, 1);

  // More than 99 links: a critique naming the table, the table kept.
  PisoLajes muitas;
  const int32_t base = muitas.viga({{0, 0}, {1, 0}});
  // One-way links, one from each of 100 beams, go just past the limit of 99.
  for (int k = 0; k < 100; ++k) muitas.junta(muitas.viga({{double(k), 1}, {double(k), 2}}), 0, base);
  muitas.st.nuvinculos = 1;
  // A released row with made-up beams, so a rebuild that touched the table before refusing would
  // be noticed.
  muitas.st.vinculo[1] = {1, 5, {6}};
  EXPECT_FALSE(CriaTabelaVinculos(muitas.st));
  EXPECT_EQ(muitas.st.nuvinculos, 1);
  EXPECT_EQ(muitas.st.vinculo[1].liberado, 1);
  EXPECT_NE(muitas.log.msgs.back().texto.find("vinculo"), std::string::npos);
}
