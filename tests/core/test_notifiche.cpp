// The notices that several windows hear: every listener hears each notice
// once, a listener that is gone hears nothing, and the program's operations
// give the notices they promise.
#include "core/Comandi.h"
#include "ambiente_prova.h"
#include "core/ComandiFile.h"
#include "core/Notifiche.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Connects a counter to a signal of the project's notices, for the
// listener's lifetime.
template <class Segnale>
void Ascolta(QObject& ascoltatore, Segnale segnale, int& conta)
{
    // The counter is captured by reference, so it has to outlive the listener. The listener is the
    // connection's context object, so Qt drops the connection when it is destroyed. The notices
    // come from AvvisiDelProgetto(), so they count only if that is the object the test's document
    // emits from.
    QObject::connect(&AvvisiDelProgetto(), segnale, &ascoltatore, [&conta] { ++conta; });
}

TEST(Notifiche, DueAscoltatoriSentonoOgniAvvisoQuelloChiusoNo)
{
    prova::DocumentoDiProva documento_;
    using Emetti = std::function<void()>;
    using Segnale = void (AvvisiProgetto::*)();
    // Pairs a signal with the step that has to give it exactly once; nome only labels a failure.
    struct Caso {
        const char* nome;
        Segnale segnale;
        Emetti emetti;
    };
    AvvisiProgetto& a = documento_.Documento().Avvisi();
    // Three rows run a real operation and so check its promise. The rows that emit directly check
    // only the delivery.
    const std::vector<Caso> casi = {
        {"sostituito", &AvvisiProgetto::sostituito, [&] { NuovoProgetto(documento_); }},
        {"modificato", &AvvisiProgetto::modificato, [&] { SegnaProgettoModificato(documento_); }},
        {"modelloCambiato", &AvvisiProgetto::modelloCambiato, [&a] { emit a.modelloCambiato(); }},
        {"risultatiCalcolati", &AvvisiProgetto::risultatiCalcolati, [&a] { emit a.risultatiCalcolati(); }},
        {"pianoCambiato", &AvvisiProgetto::pianoCambiato, [&a] { emit a.pianoCambiato(); }},
        {"finestreRisultatiChiuse", &AvvisiProgetto::finestreRisultatiChiuse, [&] { ChiudiFinestreProgetto(documento_); }},
    };
    // Counters and listeners are made anew for each row, so a notice from one row cannot be
    // counted in another.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int primo = 0, secondo = 0, chiuso = 0;
        QObject editor, risultati;
        Ascolta(editor, c.segnale, primo);
        Ascolta(risultati, c.segnale, secondo);
        {
            // Destroyed at the closing brace, before the emission, so its counter has to stay at
            // 0.
            QObject finestraChiusa;
            Ascolta(finestraChiusa, c.segnale, chiuso);
        }
        c.emetti();
        EXPECT_EQ(primo, 1);
        EXPECT_EQ(secondo, 1);
        EXPECT_EQ(chiuso, 0);
    }
    // The notices with a path, and those of the commands and the settings.
    QStringList percorsi;
    {
        QObject uno, due;
        for (QObject* o : {&uno, &due}) {
            QObject::connect(&a, &AvvisiProgetto::aperto, o, [&](const QString& p) { percorsi << p; });
            QObject::connect(&a, &AvvisiProgetto::salvato, o, [&](const QString& p) { percorsi << p; });
        }
        emit a.aperto(QStringLiteral("a.fvn"));
        emit a.salvato(QStringLiteral("b.fvn"));
    }
    // Both listeners are gone by now, so c.fvn must not join the list.
    emit a.aperto(QStringLiteral("c.fvn"));
    // Direct connections run during the emit, so the two a.fvn entries come before the two b.fvn
    // ones.
    EXPECT_EQ(percorsi, (QStringList{"a.fvn", "a.fvn", "b.fvn", "b.fvn"}));

    QStringList comandi;
    {
        QObject menu, toolbar;
        for (QObject* o : {&menu, &toolbar})
            QObject::connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, o,
                             [&](const QString& n) { comandi << n; });
        VoceMenu& griglia = Comandi().Voce(QStringLiteral("mnuShowGrid"));
        // Flipping the current value makes a real change whatever the starting state.
        griglia.ImpostaSpuntata(!griglia.Spuntata());
    }
    VoceMenu& griglia = Comandi().Voce(QStringLiteral("mnuShowGrid"));
    // The second flip restores the starting state, and with both listeners destroyed it adds no
    // third name.
    griglia.ImpostaSpuntata(!griglia.Spuntata());
    EXPECT_EQ(comandi, (QStringList{"mnuShowGrid", "mnuShowGrid"}));
}

} // namespace CALDAVIA_ID_SORGENTE
