// The structure type and the archive's structure record: one list of field
// pairs, walked into the record and back; a type with every field distinct
// comes back equal, and the lists name every member of both records.
#include "core/CoppieStrutturaArchivio.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "support/numero_campi.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// ------------------------------------------------------------ distinct values

Serramento SerramentoDistinto(int k)
{
    const float f = float(k) * 100;
    const auto i = [k](int n) { return int16_t(k * 100 + n); };
    return {f + 1, f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, i(8), f + 9, f + 10, f + 11,
            i(12), i(13), i(14), i(15), i(16)};
}

PannelloSerramento PannelloDistinto(int k)
{
    const float f = float(k) * 100;
    return {f + 1, f + 2, f + 3, f + 4};
}

// Gives every field of the type's side a value of its own.
struct Distinti {
    int k = 0;
    template <class V, class A>
    void operator()(V& campo, const A&, int lunghezza)
    {
        ++k;
        if constexpr (std::is_same_v<V, QString>)
            campo = TestoFisso(QStringLiteral("testo %1").arg(k), lunghezza > 0 ? lunghezza : 9);
        else if constexpr (std::is_same_v<V, bool>)
            campo = true;
        else if constexpr (std::is_same_v<V, Serramento>)
            campo = SerramentoDistinto(k);
        else if constexpr (std::is_same_v<V, PannelloSerramento>)
            campo = PannelloDistinto(k);
        else if constexpr (std::is_floating_point_v<V>)
            campo = V(k) + V(0.25);
        else
            campo = V(k);
    }
};

// A field as text, to compare and to show.
QString Testo(const QString& v) { return v; }
QString Testo(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
template <class V>
    requires std::is_arithmetic_v<V>
QString Testo(V v)
{
    return QString::number(double(v), 'g', 9);
}
QString Testo(const Serramento& s)
{
    QStringList v;
    for (float f : {s.area_vetro, s.spessore_vetro, s.trasm_vetro, s.area_telaio, s.spessore_telaio, s.trasm_telaio,
                    s.res_inter, s.perimetro_vetro, s.trasm_lineica, s.trasmittanza_vetrata})
        v << Testo(f);
    for (int16_t i : {s.n_vetri, s.tipo_telaio, s.tipo_vetrata, s.tipo_emiss, s.tipo_dimensioni, s.tipo_gas})
        v << Testo(i);
    return v.join(u' ');
}
QString Testo(const PannelloSerramento& p)
{
    return QStringList{Testo(p.area_pannello), Testo(p.trasm_pannello), Testo(p.perimetro_pannello),
                       Testo(p.trasm_lineica_pannello)}
        .join(u' ');
}

// The pairs of a list, each side as text.
struct Coppia {
    QString tipo, archivio;
};
struct Raccogli {
    std::vector<Coppia>* coppie;
    template <class V, class A>
    void operator()(const V& tipo, const A& archivio, int lunghezza) const
    {
        QString a = Testo(archivio);
        if constexpr (std::is_same_v<A, QString>)
            if (lunghezza > 0)
                a = TestoFisso(a, lunghezza);
        coppie->push_back({Testo(tipo), a});
    }
};

std::vector<Coppia> CoppieDi(const StrutturaEdiliziaTipo& t, const StrutturaEdiliziaArchivio& a)
{
    std::vector<Coppia> v;
    CoppieStrutturaTipo(t, a, Raccogli{&v});
    for (size_t k = 1; k <= size_t(MaxStratiArchivio); ++k)
        CoppieStrato(t.Strati[k], a.Strati[k], Raccogli{&v});
    return v;
}

std::vector<QString> LatoTipo(const std::vector<Coppia>& coppie)
{
    std::vector<QString> v;
    for (const Coppia& c : coppie)
        v.push_back(c.tipo);
    return v;
}

// A project whose structure type 3 has every field of the lists distinct:
// opaque (or glazed), twelve layers in use at places 1..12.
std::unique_ptr<Progetto> ProgettoDistinto(const char* tipos)
{
    auto p = std::make_unique<Progetto>();
    StrutturaEdiliziaTipo& t = p->StruttureEdilizieTipo[3];
    t = StrutturaEdiliziaTipoVuota();
    Distinti d;
    const StrutturaEdiliziaArchivio nessuno;
    CoppieStrutturaTipo(t, nessuno, d);
    t.in_uso = QStringLiteral("S");
    t.tipos = QString::fromLatin1(tipos);
    for (size_t k = 1; k <= size_t(MaxStratiArchivio); ++k) {
        Strato& s = t.Strati[k];
        CoppieStrato(s, nessuno.Strati[k], d);
        s.posizione = int16_t(k);
        s.DatiMateriale.in_uso = QStringLiteral("S");
    }
    return p;
}

// ------------------------------------------------------------------- tests

TEST(CoppieStrutturaArchivio, ATypeWithEveryFieldDistinctGoesToTheArchiveAndComesBackEqual)
{
    for (const char* tipos : {"O", "V"}) {
        SCOPED_TRACE(tipos);
        const std::unique_ptr<Progetto> p = ProgettoDistinto(tipos);
        const StrutturaEdiliziaTipo& t = p->StruttureEdilizieTipo[3];
        StrutturaEdiliziaArchivio a;
        a.ID_struttura_edilizia = 77;
        CopiaStrutturaTipo(*p, 3, a);
        // Into the record: every pair holds the type's value on both sides,
        // and the values are all different, so that no field took another's.
        const std::vector<Coppia> inArchivio = CoppieDi(t, a);
        std::set<QString> diversi;
        for (const Coppia& c : inArchivio) {
            EXPECT_EQ(c.archivio, c.tipo);
            diversi.insert(c.tipo.trimmed());
        }
        // (the twelve layers' flags are all true)
        EXPECT_EQ(diversi.size(), inArchivio.size() - size_t(MaxStratiArchivio - 1));
        EXPECT_EQ(a.ID_struttura_edilizia, 77);
        EXPECT_EQ(a.tipologia, t.categoria);
        EXPECT_EQ(Testo(a.Pannelli[2]), Testo(t.PannelliSerramento[2]));
        EXPECT_EQ(a.Strati[5].materiale.in_uso, QStringLiteral("S"));
        EXPECT_EQ(a.Strati[5].posizione, 5);
        EXPECT_EQ(a.Strati[12].materiale.tipologia, t.Strati[12].DatiMateriale.tipologia);

        // And back: the same values, field by field.
        const StrutturaEdiliziaTipo ritorno = TipoDaStrutturaArchivio(a);
        EXPECT_EQ(ritorno.in_uso, QStringLiteral("S"));
        if (QLatin1String(tipos) == QLatin1String("O")) {
            EXPECT_EQ(LatoTipo(CoppieDi(ritorno, a)), LatoTipo(inArchivio));
            for (size_t k = 1; k <= size_t(MaxStratiArchivio); ++k) {
                EXPECT_EQ(ritorno.Strati[k].posizione, int16_t(k));
                EXPECT_EQ(ritorno.Strati[k].DatiMateriale.in_uso, QStringLiteral("S"));
            }
        } else {
            // A glazed type takes no layers: the structure's own pairs come
            // back, its layers are the blank type's.
            std::vector<Coppia> proprie, tornate;
            CoppieStrutturaTipo(t, a, Raccogli{&proprie});
            CoppieStrutturaTipo(ritorno, a, Raccogli{&tornate});
            EXPECT_EQ(LatoTipo(tornate), LatoTipo(proprie));
            const StrutturaEdiliziaTipo vuota = StrutturaEdiliziaTipoVuota();
            EXPECT_EQ(ritorno.Strati[1].DatiMateriale.in_uso, vuota.Strati[1].DatiMateriale.in_uso);
            EXPECT_EQ(ritorno.Strati[1].spessore, 0);
        }
    }
}

TEST(CoppieStrutturaArchivio, TheTextsTheTypeKeepsAtAFixedLengthAreCutOrPaddedOnTheWayIn)
{
    StrutturaEdiliziaArchivio a;
    a.tipos = QStringLiteral("O");
    a.Strati[1].materiale.in_uso = QStringLiteral("S");
    a.Strati[1].materiale.descrizione = QStringLiteral("Mattone");
    a.Strati[1].materiale.tipologia = QString(30, u'x');
    a.descrizione = QStringLiteral("  Parete  ");
    const StrutturaEdiliziaTipo t = TipoDaStrutturaArchivio(a);
    EXPECT_EQ(t.Strati[1].DatiMateriale.descrizione, QStringLiteral("Mattone").leftJustified(100, u' '));
    EXPECT_EQ(t.Strati[1].DatiMateriale.tipologia, QString(25, u'x'));
    EXPECT_EQ(t.descrizione, QStringLiteral("  Parete  "));
}

// Counts the members a list names on each side: a window and a panel
// array once each, whatever its elements.
struct Conta {
    std::set<const void*>* tipo;
    std::set<const void*>* archivio;
    template <class V, class A>
    void operator()(const V& t, const A& a, int) const
    {
        if constexpr (std::is_same_v<V, Serramento> || std::is_same_v<V, PannelloSerramento>) {
            tipo->insert(&typeid(V));
            archivio->insert(&typeid(A));
        } else {
            tipo->insert(&t);
            archivio->insert(&a);
        }
    }
};

template <class T, class A, class Lista>
std::pair<size_t, size_t> MembriNominati(Lista lista)
{
    const T t{};
    const A a{};
    std::set<const void*> tipo, archivio;
    lista(t, a, Conta{&tipo, &archivio});
    return {tipo.size(), archivio.size()};
}

TEST(CoppieStrutturaArchivio, TheListsNameEveryMemberOfBothRecords)
{
    // Each record's members are those the list pairs, those the list walks
    // into (a layer's material) and those each copy handles itself or that
    // belong to one side only; a member added to either record fails here
    // until the list (or the copy) takes it.
    const auto struttura = MembriNominati<StrutturaEdiliziaTipo, StrutturaEdiliziaArchivio>(
        [](const auto& t, const auto& a, auto f) { CoppieStrutturaTipo(t, a, f); });
    EXPECT_EQ(struttura.first + 2 /* in_uso, Strati */, prova::NumeroCampi<StrutturaEdiliziaTipo>());
    EXPECT_EQ(struttura.second + 4 /* ID_struttura_edilizia, immagine, schema, Strati */,
              prova::NumeroCampi<StrutturaEdiliziaArchivio>());

    const auto strato = MembriNominati<Strato, StratoArchivio>(
        [](const auto& s, const auto& e, auto f) { CoppieStrato(s, e, f); });
    const auto materiale = MembriNominati<DatiMateriale, MaterialeArchivio>(
        [](const auto& m, const auto& d, auto f) { CoppieMaterialeStrato(m, d, f); });
    EXPECT_EQ(strato.first - materiale.first + 1 /* DatiMateriale */ + 2 /* posizione, customPattern */,
              prova::NumeroCampi<Strato>());
    EXPECT_EQ(strato.second - materiale.second + 1 /* materiale */ +
                  4 /* ID_strato, resistenza_termica, posizione, customPattern */,
              prova::NumeroCampi<StratoArchivio>());
    EXPECT_EQ(materiale.first + 1 /* in_uso */, prova::NumeroCampi<DatiMateriale>());
    EXPECT_EQ(materiale.second + 5 /* ID_materiale, usa_conduttanza, pattern, immagine, in_uso */,
              prova::NumeroCampi<MaterialeArchivio>());
}

} // namespace CALDAVIA_ID_SORGENTE
