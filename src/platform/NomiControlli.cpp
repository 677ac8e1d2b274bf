/*
 * Expands a window's table into a set of full control names, and reports undeclared names to one
 * process-wide handler, which GuardiaNomiControlli replaces while it lives. With no handler
 * installed a report is dropped.
 */
#include "platform/NomiControlli.h"

namespace caldavia {

namespace {
GuardiaNomiControlli::Gestore& GestoreInVigore()
{
    static GuardiaNomiControlli::Gestore gestore;
    return gestore;
}
} // namespace

NomiControlli::NomiControlli(std::initializer_list<RigaNomiControlli> righe, const QStringList& altri)
{
    for (const RigaNomiControlli& r : righe) {
        const QString nome = QString::fromLatin1(r.nome);
        // A negative first index marks a single control, stored without brackets.
        if (r.primo < 0) {
            nomi_.insert(nome);
            continue;
        }
        // Both ends are included: "Text1", 0, 2 gives Text1(0), Text1(1) and Text1(2).
        for (int i = r.primo; i <= r.ultimo; ++i)
            nomi_.insert(nome + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'));
    }
    for (const QString& n : altri)
        nomi_.insert(n);
}

void NomeControlloSconosciuto(const QString& finestra, const QString& nome)
{
    if (const auto& gestore = GestoreInVigore())
        gestore(finestra, nome);
}

GuardiaNomiControlli::GuardiaNomiControlli(Gestore gestore) : precedente_(std::move(GestoreInVigore()))
{
    GestoreInVigore() = std::move(gestore);
}

GuardiaNomiControlli::~GuardiaNomiControlli() { GestoreInVigore() = std::move(precedente_); }

} // namespace caldavia
