// The archive kinds' table against the commands and the state: each kind
// opens from its own menu entry, which its toolbar button runs; tags,
// tables, flags and print boxes are each one kind's.
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"

#include <gtest/gtest.h>

#include <set>

using namespace caldavia;

TEST(TipiArchivio, OgniTipoSiApreDallaSuaVoceEDalSuoPulsante)
{
    RegistroComandi comandi;
    QStringList voci;
    for (const TipoArchivio& t : TipiArchivio()) {
        SCOPED_TRACE(t.tag.toStdString());
        const VoceMenu* voce = comandi.TrovaVoce(QLatin1String(t.voce));
        ASSERT_NE(voce, nullptr);
        EXPECT_EQ(voce->Padre(), QStringLiteral("mnuArchivi"));
        voci << voce->Nome();
        const PulsanteToolbar* pulsante = comandi.TrovaPulsante(QLatin1String(t.pulsante));
        ASSERT_NE(pulsante, nullptr);
        EXPECT_EQ(pulsante->Comando(), voce->Nome());
        EXPECT_EQ(pulsante->Suggerimento(), QString::fromUtf8(t.titolo));
        EXPECT_TRUE(TagArchivio(t.tag));
        EXPECT_EQ(TipoArchivioDelTag(t.tag), &t);
    }
    // The table's order is the menu's.
    EXPECT_EQ(voci, comandi.Figli(QStringLiteral("mnuArchivi")));
    for (const QString& altra : {Tag::Progetto, Tag::Dispersioni, Tag::Grafici, QStringLiteral("materiali"), QString()}) {
        EXPECT_FALSE(TagArchivio(altra)) << altra.toStdString();
        EXPECT_EQ(TipoArchivioDelTag(altra), nullptr);
    }
}

TEST(TipiArchivio, TagTabelleBandiereECaselleSonoDiUnTipoSolo)
{
    std::set<QString> tag, tabelle;
    std::set<int> caselle;
    for (const TipoArchivio& t : TipiArchivio()) {
        EXPECT_TRUE(tag.insert(t.tag).second);
        EXPECT_TRUE(tabelle.insert(QString::fromLatin1(t.tabella)).second);
        EXPECT_TRUE(caselle.insert(t.casellaScheda).second);
        EXPECT_TRUE(caselle.insert(t.casellaElenco).second);

        // The flag and the chosen record are that kind's alone.
        StatoApplicazione stato;
        stato.*t.aperto = true;
        for (const TipoArchivio& altro : TipiArchivio())
            EXPECT_EQ(stato.*altro.aperto, &altro == &t) << altro.tag.toStdString();
        EXPECT_FALSE(t.recordScelto(stato)) << t.tag.toStdString();
    }
    // The print dialog's archive boxes, 3 to 12.
    EXPECT_EQ(caselle, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    StatoApplicazione stato;
    stato.SelezioneMateriale.ID_materiale = 1;
    stato.SelezioneGeneratore.ID_generatore = 4;
    QStringList scelti;
    for (const TipoArchivio& t : TipiArchivio())
        if (t.recordScelto(stato))
            scelti << t.tag;
    EXPECT_EQ(scelti, (QStringList{Tag::Materiali, Tag::Generatori}));
}
