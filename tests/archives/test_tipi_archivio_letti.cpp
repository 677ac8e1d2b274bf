// The archive kinds are described once (core/TipiArchivio.h): each archive
// window's description, the exchange files and the multiple-record picker
// take the kind's table, key and orders from there, as they were.
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ArchivioGeneratori.h"
#include "archives/ArchivioMateriali.h"
#include "archives/ArchivioPontiTermici.h"
#include "archives/ArchivioStrutture.h"
#include "archives/ScambioXml.h"
#include "archives/SelezioneMultipla.h"
#include "core/FinestraFiglia.h"
#include "core/TipiArchivio.h"

#include <gtest/gtest.h>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// Checks a hand-written table of expected archive kinds against the kind found by its tag, the
// window's description, the exchange tables and the picker found by its label. The expected
// strings are spelled out here, so a change in the shared table fails the test instead of moving
// both sides at once. Colonne reduces a description's order keys to their column names for the
// comparison, and a descending key fails the test there.
QStringList Colonne(const std::vector<ChiaveOrdine>& ordine)
{
    QStringList c;
    for (const ChiaveOrdine& o : ordine) {
        EXPECT_FALSE(o.discendente) << o.colonna.toStdString();
        c << o.colonna;
    }
    return c;
}

TEST(TipiArchivioLetti, LeFinestreLoScambioEIlSelettorePrendonoTabellaChiaveEOrdiniDalTipo)
{
    struct Caso {
        const QString& tag;
        DescrizioneArchivio (*descrizione)();
        const char* tabella;
        const char* chiave;
        QStringList ordine;
        // Empty for a kind without a picker; the loop then leaves before it reads ordineSelezione.
        const char* selezione;
        QStringList ordineSelezione;
    };
    // The two orders are compared separately and by letter case: the generators' window sorts by
    // "marca", their picker by "Marca".
    const Caso casi[] = {
        {Tag::Materiali, DescrizioneMateriali, "Materiali", "ID_materiale", {"tipologia", "Descrizione", "ID_materiale"},
         "", {}},
        {Tag::Edilizie, DescrizioneStrutture, "StruttureEdilizie", "ID_struttura_edilizia",
         {"tipologia", "Descrizione", "ID_struttura_edilizia"}, "Strutture edilizie",
         {"tipologia", "ID_struttura_edilizia"}},
        {Tag::PontiTermici, DescrizionePontiTermici, "PontiTermici", "ID_ponte_termico",
         {"tipologia", "Descrizione", "ID_ponte_termico"}, "Ponti termici", {"tipologia", "ID_ponte_termico"}},
        {Tag::DatiClimatici, DescrizioneDatiClimatici, "DatiClimatici", "ID", {"Comune", "ID"}, "Dati Climatici",
         {"Comune", "ID"}},
        {Tag::Generatori, DescrizioneGeneratori, "Generatori", "ID_generatore", {"marca", "modello", "ID_generatore"},
         "Generatori di calore", {"Marca", "ID_generatore"}},
    };
    // A kind added to the program without a row here stops the test before the loop.
    ASSERT_EQ(std::size(casi), TipiArchivio().size());
    QStringList tabelle;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tag.toStdString());
        const TipoArchivio& tipo = *TipoArchivioDelTag(c.tag);
        EXPECT_EQ(QLatin1String(tipo.tabella), QLatin1String(c.tabella));
        EXPECT_EQ(QLatin1String(tipo.chiave), QLatin1String(c.chiave));
        EXPECT_EQ(QString::fromUtf8(tipo.selezione), QString::fromUtf8(c.selezione));
        const DescrizioneArchivio d = c.descrizione();
        EXPECT_EQ(d.tag, c.tag);
        EXPECT_EQ(d.tabella, QLatin1String(c.tabella));
        EXPECT_EQ(d.chiave, QLatin1String(c.chiave));
        EXPECT_EQ(Colonne(d.ordine), c.ordine);
        EXPECT_TRUE(TabelleScambio().contains(QLatin1String(c.tabella)));
        tabelle << QLatin1String(c.tabella);
        const ArchivioSelezione* s = ArchivioSelezioneDi(QString::fromUtf8(c.selezione));
        // The empty label must find no picker. The table name was already added to tabelle above,
        // so this kind still counts in the size check after the loop.
        if (*c.selezione == 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->tabella, QLatin1String(c.tabella));
        EXPECT_EQ(s->chiave, QLatin1String(c.chiave));
        EXPECT_EQ(s->ordinePredefinito, c.ordineSelezione);
    }
    // The loop found five different names in the exchange list, so an equal count means that it
    // holds no further table.
    EXPECT_EQ(TabelleScambio().size(), tabelle.size());
    // A name of another letter case is no picker's.
    EXPECT_EQ(ArchivioSelezioneDi(QStringLiteral("Dati climatici")), nullptr);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
