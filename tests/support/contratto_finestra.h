#pragma once
// What every document window owes the main window, as a typed test suite.
// A window's tests instantiate it once per test executable with a maker:
//
//   struct FabbricaMateriali {
//       static std::unique_ptr<FinestraFiglia> Crea();   // a new window
//       static QString Tag();                            // its kind
//   };
//   using Finestre = ::testing::Types<FabbricaMateriali>;
//   INSTANTIATE_TYPED_TEST_SUITE_P(Materiali, ContrattoFinestraFiglia, Finestre);
#include "ambiente_prova.h"
#include "core/FinestraFiglia.h"
#include "core/Progetto.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace caldavia::prova {

template <class Fabbrica> class ContrattoFinestraFiglia : public ::testing::Test {
protected:
    void SetUp() override { AmbienteNuovo(); }
};

TYPED_TEST_SUITE_P(ContrattoFinestraFiglia);

TYPED_TEST_P(ContrattoFinestraFiglia, PortaIlTagDelSuoTipoEApreNormale)
{
    auto f = TypeParam::Crea();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tag(), TypeParam::Tag());
    EXPECT_EQ(f->Stato(), StatoFinestra::Normale);
}

// Keys are compared exactly: another letter case, an empty key or a key of
// neither table do nothing, ask nothing and change nothing; sent by the
// frame, each is reported and never reaches the window.
TYPED_TEST_P(ContrattoFinestraFiglia, UnaChiaveSconosciutaNonFaNulla)
{
    auto f = TypeParam::Crea();
    CatturaMessaggi cattura;
    int segnalate = 0;
    const GuardiaChiaviFunzioni guardia([&](const QString&, const QString&) { ++segnalate; });
    const char* const chiavi[] = {"", "FIRST", "First", "sconosciuta", "deleteall ", "imagepaste2"};
    for (const char* chiave : chiavi) {
        f->Funzioni(QString::fromLatin1(chiave));
        f->Funzioni2(QString::fromLatin1(chiave));
    }
    segnalate = 0;
    for (const char* chiave : chiavi) {
        InviaFunzioni(*f, QString::fromLatin1(chiave));
        InviaFunzioni2(*f, QString::fromLatin1(chiave));
    }
    EXPECT_EQ(segnalate, 2 * int(std::size(chiavi)));
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    EXPECT_EQ(f->Tag(), TypeParam::Tag());
}

TYPED_TEST_P(ContrattoFinestraFiglia, UnControlloCheNonHaRispondeNulla)
{
    auto f = TypeParam::Crea();
    const QString nome = QStringLiteral("ControlloCheNonEsiste");
    EXPECT_EQ(f->PaginaCorrente(nome), -1);
    EXPECT_TRUE(f->DidascaliaPagina(nome).isEmpty());
    EXPECT_FALSE(f->ControlloVisibile(nome));
    EXPECT_TRUE(f->Immagine(nome).isNull());
}

REGISTER_TYPED_TEST_SUITE_P(ContrattoFinestraFiglia, PortaIlTagDelSuoTipoEApreNormale,
                            UnaChiaveSconosciutaNonFaNulla, UnControlloCheNonHaRispondeNulla);

} // namespace caldavia::prova
