#pragma once
// Shared set-up of the settings tests: an empty store and default globals
// before and after each test, the "C" locale unless a test picks another.
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "platform/GuardiaValore.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

namespace caldavia::prova {

inline void SvuotaImpostazioni()
{
    auto s = ApriImpostazioni();
    s->clear();
    s->sync();
}

// Writes a key as another copy of the program would.
inline void Memorizza(const QString& percorso, const QString& testo)
{
    auto s = ApriImpostazioni();
    s->setValue(percorso, testo);
    s->sync();
}

inline std::optional<QString> Memorizzato(const QString& percorso)
{
    auto s = ApriImpostazioni();
    if (!s->contains(percorso))
        return std::nullopt;
    return s->value(percorso).toString();
}

class ProvaImpostazioni : public ::testing::Test {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziAvvio> avvio_{Servizi()};
    void SetUp() override
    {
        localePrecedente_ = QLocale();
        QLocale::setDefault(QLocale::c());
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
    }
    void TearDown() override
    {
        Servizi().CaricaRetiniXML = nullptr;
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
        QLocale::setDefault(localePrecedente_);
    }

private:
    QLocale localePrecedente_;
};

} // namespace caldavia::prova
