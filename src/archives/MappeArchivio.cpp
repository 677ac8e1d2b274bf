/*
 * Builds one map per archive table: a list of columns, each with closures that read a value into a
 * record field, set the field for a NULL, or give the value to store. Small factories make the
 * columns, the builder functions gather them, and the accessors at the end build each map at its
 * first use. Leggi and Valori walk the same list in opposite directions, and ColonneXml takes the
 * exchange columns from it. A missing closure carries meaning: without leggi a column is not read,
 * without scrivi it is not stored, and without nullo a NULL leaves the field alone.
 */
#include "archives/MappeArchivio.h"

#include "archives/Immagini.h"
#include "archives/Schema.h"

#include <QSqlRecord>
#include <cmath>
#include <type_traits>

namespace caldavia {

namespace {

// A field of a record, reached the same way for reading and for writing.
template <class M, class C>
auto Di(M C::*membro)
{
    // The generic parameter lets one accessor serve both directions: a const record yields a const
    // field, a mutable one a field that can be assigned.
    return [membro](auto& r) -> auto& { return r.*membro; };
}

// The plain type of the field an accessor reaches, without reference or const; Intero converts to
// it, so one factory serves fields of different integer or enumeration types.
template <class A, class R>
using TipoCampo = std::remove_cvref_t<decltype(std::declval<A>()(std::declval<R&>()))>;

// A column with a name and an XML kind but no closures. Left like this, it is neither read nor
// stored through a record, yet ColonneXml still lists it unless its kind is Nessuno.
template <class R>
CampoArchivio<R> NuovaColonna(const char* nome, ValoreXml xml)
{
    CampoArchivio<R> c;
    // The names are decoded as UTF-8 because some have accents, such as "densità"; another
    // decoding would give a name that no column matches.
    c.colonna = QString::fromUtf8(nome);
    c.xml = xml;
    return c;
}

// A Single: NULL 0, bound as a Double; an unknown value (NaN: a project's
// site number its row did not have) bound as NULL.
template <class R, class A>
CampoArchivio<R> Numero(const char* nome, A campo, ValoreXml xml = ValoreXml::Numero)
{
    CampoArchivio<R> c = NuovaColonna<R>(nome, xml);
    // A value that cannot be converted to a number reads as 0, the same as a NULL.
    c.leggi = [campo](R& r, const QVariant& v) { campo(r) = v.toFloat(); };
    c.nullo = [campo](R& r) { campo(r) = 0; };
    c.scrivi = [campo](const R& r) {
        // Widening to double comes first, so a float field holding 0.1 is bound as about
        // 0.1000000015, not as 0.1.
        const double v = campo(r);
        return std::isnan(v) ? QVariant(QMetaType::fromType<double>()) : QVariant(v);
    };
    return c;
}

// An Integer or a Long: NULL gives seNullo.
template <class R, class A>
CampoArchivio<R> Intero(const char* nome, A campo, ValoreXml xml = ValoreXml::Intero16, int seNullo = 0)
{
    using V = TipoCampo<A, R>;
    CampoArchivio<R> c = NuovaColonna<R>(nome, xml);
    // The value passes through int and is then converted to the field's own type.
    c.leggi = [campo](R& r, const QVariant& v) { campo(r) = V(v.toInt()); };
    c.nullo = [campo, seNullo](R& r) { campo(r) = V(seNullo); };
    c.scrivi = [campo](const R& r) { return QVariant(int(campo(r))); };
    return c;
}

// A flag: NULL false; bound as 1 or 0, a number on every engine.
template <class R, class A>
CampoArchivio<R> Flag(const char* nome, A campo, ValoreXml xml = ValoreXml::Booleano)
{
    CampoArchivio<R> c = NuovaColonna<R>(nome, xml);
    // Any nonzero number counts as true, so rows holding 1 and -1 read alike; scrivi turns both
    // into 1.
    c.leggi = [campo](R& r, const QVariant& v) { campo(r) = v.toBool(); };
    c.nullo = [campo](R& r) { campo(r) = false; };
    c.scrivi = [campo](const R& r) { return QVariant(campo(r) ? 1 : 0); };
    return c;
}

// How Testo treats blanks. Reading and writing are set apart, because some tables are trimmed on
// the way in and others on the way out; the default leaves the text as it is both ways.
struct RegolaTesto {
    bool rifilaLettura = false;   // read without leading and trailing blanks
    int larghezza = 0;            // read as a text of that fixed length; a NULL gives its blanks
    bool rifilaScrittura = false; // stored without leading and trailing blanks
};

// A text: NULL leaves the field as it was, but for a fixed-length one.
template <class R, class A>
CampoArchivio<R> Testo(const char* nome, A campo, ValoreXml xml, RegolaTesto regola = {})
{
    CampoArchivio<R> c = NuovaColonna<R>(nome, xml);
    c.leggi = [campo, regola](R& r, const QVariant& v) {
        // The trim comes before the fixed length; the other way round it would remove the blanks
        // that fill the text up to larghezza.
        const QString t = regola.rifilaLettura ? v.toString().trimmed() : v.toString();
        campo(r) = regola.larghezza > 0 ? TestoFisso(t, regola.larghezza) : t;
    };
    // Without a fixed length nullo stays empty, and Leggi then keeps the field's earlier value.
    // CaricaDatiClimaticiComune counts on this for CAP, Istat and CodiceCatasto, which it sets
    // before reading. A column that needs another value for NULL replaces nullo after this call.
    if (regola.larghezza > 0)
        c.nullo = [campo, n = regola.larghezza](R& r) { campo(r) = TestoFisso(QString(), n); };
    c.scrivi = [campo, rifila = regola.rifilaScrittura](const R& r) {
        return QVariant(rifila ? campo(r).trimmed() : campo(r));
    };
    return c;
}

// A picture: its bytes when they load as one, otherwise the field keeps its
// value; stored apart from the row.
template <class R, class A>
CampoArchivio<R> Immagine(const char* nome, A campo, ValoreXml xml = ValoreXml::Immagine)
{
    CampoArchivio<R> c = NuovaColonna<R>(nome, xml);
    c.leggi = [campo](R& r, const QVariant& v) {
        const QByteArray byte = v.toByteArray();
        // The image is decoded only as a test; the field receives the original bytes. With neither
        // nullo nor scrivi, a NULL keeps the old picture and Valori leaves the column out.
        if (!CaricaImmagineDaCampo(byte).isNull())
            campo(r) = byte;
    };
    return c;
}

// The key given by the engine: read, never written.
template <class R, class A>
CampoArchivio<R> Chiave(const char* nome, A campo)
{
    // The Nessuno kind keeps the key out of the exchange columns too, since it has meaning only
    // inside its own archive.
    CampoArchivio<R> c = NuovaColonna<R>(nome, ValoreXml::Nessuno);
    c.leggi = [campo](R& r, const QVariant& v) { campo(r) = v.toInt(); };
    c.nullo = [campo](R& r) { campo(r) = 0; };
    return c;
}

// Makes a column that is stored but never read. Leggi skips a column without leggi before it looks
// for a NULL, so the field is untouched and the column is not reported in nulle.
template <class R>
CampoArchivio<R> SoloScrittura(CampoArchivio<R> c)
{
    c.leggi = nullptr;
    c.nullo = nullptr;
    return c;
}

// Makes a column that is read but never stored. Valori then omits its name altogether, which
// differs from storing a NULL: an insert built from those values leaves the column to the table's
// default.
template <class R>
CampoArchivio<R> SoloLettura(CampoArchivio<R> c)
{
    c.scrivi = nullptr;
    return c;
}

// A column of one record carried by a part of another (the material of a layer).
template <class R, class P, class A>
CampoArchivio<R> Parte(const CampoArchivio<P>& c, A parte)
{
    // Each closure is wrapped only if the source column has one. Wrapping an empty one would make
    // the column look readable or storable, and the call would then fail.
    CampoArchivio<R> s;
    s.colonna = c.colonna;
    s.xml = c.xml;
    s.gruppo = c.gruppo;
    if (c.leggi)
        s.leggi = [f = c.leggi, parte](R& r, const QVariant& v) { f(parte(r), v); };
    if (c.nullo)
        s.nullo = [f = c.nullo, parte](R& r) { f(parte(r)); };
    // The record is const here, so parte must also accept a const record, as the accessors made by
    // Di do.
    if (c.scrivi)
        s.scrivi = [f = c.scrivi, parte](const R& r) { return f(parte(r)); };
    return s;
}

// ---------------------------------------------------------------- materials

using M = MaterialeArchivio;

// The material's data, the same columns in Materiali and in Strati: family
// and description stored without their blanks.
std::vector<CampoArchivio<M>> DatiDelMateriale()
{
    // Only writing trims; a row read from the database keeps whatever blanks it holds.
    const RegolaTesto rifilato{.rifilaScrittura = true};
    return {
        Testo<M>("tipologia", Di(&M::tipologia), ValoreXml::TestoTrattino, rifilato),
        Testo<M>("Descrizione", Di(&M::descrizione), ValoreXml::TestoTrattino, rifilato),
        Numero<M>("densità", Di(&M::densita)),
        Numero<M>("permeabilità1", Di(&M::permeabilita1)),
        Numero<M>("permeabilità2", Di(&M::permeabilita2)),
        Numero<M>("conducibilità", Di(&M::conducibilita)),
        Numero<M>("capacità_termica", Di(&M::capacita_termica)),
        Numero<M>("resistenza_vapore", Di(&M::resistenza_vapore)),
        Numero<M>("maggiorazione", Di(&M::maggiorazione)),
        Numero<M>("conduttanza", Di(&M::conduttanza)),
    };
}

// The key, the picture and the hatch are only read, so Valori gives just the ten columns of
// DatiDelMateriale for a material, and those ten are also its exchange columns.
MappaArchivio<M> CostruisciMateriali()
{
    MappaArchivio<M> m{QStringLiteral("Materiali"), QStringLiteral("ID_materiale"), {}};
    auto& c = m.campi;
    c.push_back(Chiave<M>("ID_materiale", Di(&M::ID_materiale)));
    for (const auto& d : DatiDelMateriale())
        c.push_back(d);
    c.push_back(Immagine<M>("immagine", Di(&M::immagine), ValoreXml::Nessuno));
    // A material stored from a layer leaves the hatch to the table's default.
    c.push_back(SoloLettura(Intero<M>("pattern", Di(&M::pattern), ValoreXml::Nessuno)));
    return m;
}

// ------------------------------------------------------------------- layers

using S = StratoArchivio;

// A layer row holds its own copy of the material's columns, so reading a layer needs no look-up in
// Materiali, and a later change to a material does not alter the layers already stored.
MappaArchivio<S> CostruisciStrati()
{
    MappaArchivio<S> m{QStringLiteral("Strati"), QStringLiteral("ID_strato"), {}};
    auto& c = m.campi;
    c.push_back(Chiave<S>("ID_strato", Di(&S::ID_strato)));
    c.push_back(Numero<S>("Spessore", Di(&S::spessore)));
    // Parte redirects each material column to the materiale member of the layer. A column added to
    // DatiDelMateriale therefore enters both maps, and both tables must have it.
    for (const auto& d : DatiDelMateriale())
        c.push_back(Parte<S>(d, Di(&S::materiale)));
    // Unlike the material's hatch, the layer's is stored and exchanged as well as read.
    c.push_back(Intero<S>("pattern", Di(&S::pattern), ValoreXml::Intero32));
    c.push_back(Flag<S>("calcola_massa_superficiale", Di(&S::calcola_massa_superficiale)));
    c.push_back(Immagine<S>("customPattern", Di(&S::customPattern)));
    // Stored as the layer's thickness and material give it.
    CampoArchivio<S> r = Numero<S>("resistenza_termica", Di(&S::resistenza_termica), ValoreXml::Nessuno);
    // Reading fills the field from the row, but storing ignores the field and computes the value
    // again, so a stale resistance in the record never reaches the table.
    r.scrivi = [](const S& s) { return ResistenzaTermicaStrato(s); };
    c.push_back(r);
    return m;
}

// --------------------------------------------------------------- structures

using T = StrutturaEdiliziaArchivio;

// n is used as the index without an offset. The builder counts from 1 to MaxSerramenti, so element
// 0 has no columns and the array needs at least MaxSerramenti + 1 elements.
template <class V>
auto DelSerramento(int n, V Serramento::*membro)
{
    return [n, membro](auto& t) -> auto& { return t.Serramenti[size_t(n)].*membro; };
}

// The counterpart for the panels, with the same numbering: Serramenti[2] and Pannelli[2] together
// fill the columns whose names end in 2.
template <class V>
auto DelPannello(int n, V PannelloSerramento::*membro)
{
    return [n, membro](auto& t) -> auto& { return t.Pannelli[size_t(n)].*membro; };
}

// Marks a column as belonging to one numbered window, so that Leggi can pass over that window's
// columns through gruppoEscluso.
template <class C>
C NelGruppo(C c, int gruppo)
{
    c.gruppo = gruppo;
    return c;
}

// The columns of the structure itself come first, then those repeated for each window with its
// number at the end of the name. The order matters to whoever walks the list, because Valori and
// ColonneXml keep it.
MappaArchivio<T> CostruisciStrutture()
{
    MappaArchivio<T> m{QStringLiteral("StruttureEdilizie"), QStringLiteral("ID_struttura_edilizia"), {}};
    auto& c = m.campi;
    // The reverse of the materials: these texts are trimmed when read and stored as the record has
    // them.
    const RegolaTesto rifilato{.rifilaLettura = true};
    c.push_back(Chiave<T>("ID_struttura_edilizia", Di(&T::ID_struttura_edilizia)));
    c.push_back(Testo<T>("tipologia", Di(&T::tipologia), ValoreXml::TestoTrattino, rifilato));
    c.push_back(Testo<T>("Descrizione", Di(&T::descrizione), ValoreXml::TestoTrattino, rifilato));
    c.push_back(Numero<T>("adduttanza_interna", Di(&T::adduttanza_interna)));
    c.push_back(Numero<T>("adduttanza_esterna", Di(&T::adduttanza_esterna)));
    // Derived from the conductances when a row is stored or imported.
    c.push_back(Numero<T>("resistenza_termica_sup_interna", Di(&T::resistenza_termica_sup_interna), ValoreXml::Nessuno));
    c.push_back(Numero<T>("resistenza_termica_sup_esterna", Di(&T::resistenza_termica_sup_esterna), ValoreXml::Nessuno));
    c.push_back(Numero<T>("trasmittanza", Di(&T::trasmittanza)));
    c.push_back(Numero<T>("resistenza_termica", Di(&T::resistenza_termica)));
    c.push_back(Numero<T>("massa_frontale", Di(&T::massa_frontale)));
    c.push_back(Numero<T>("spessore_totale", Di(&T::spessore_totale)));
    // The kind is one letter, "O" (opaque) when the row has none.
    CampoArchivio<T> tipos = Testo<T>("tipos", Di(&T::tipos), ValoreXml::Testo1, {.rifilaScrittura = true});
    // Replaces the reader made by Testo. The trim has to precede the cut to one letter: " T" gives
    // "T", where cutting first would leave a blank and turn the kind into "O". A text of blanks
    // only gives "O".
    tipos.leggi = [](T& t, const QVariant& v) {
        t.tipos = TestoFisso(v.toString().trimmed(), 1);
        if (t.tipos.trimmed().isEmpty())
            t.tipos = QStringLiteral("O");
    };
    // Testo sets no nullo here, as no fixed length was asked for; without this line a NULL would
    // keep the kind of whatever the record held before.
    tipos.nullo = [](T& t) { t.tipos = QStringLiteral("O"); };
    c.push_back(tipos);
    c.push_back(Numero<T>("emissività", Di(&T::emissivita)));
    c.push_back(Intero<T>("nserr", Di(&T::nserr)));
    c.push_back(Numero<T>("resistenza_interspazio", Di(&T::resistenza_interspazio)));
    c.push_back(Numero<T>("resistenza_tapparella", Di(&T::resistenza_tapparella)));
    for (int n = 1; n <= MaxSerramenti; ++n) {
        // Returns a temporary string, for example "area_vetro1" for n = 1. Passing its c_str() on
        // is valid because the temporary lasts to the end of the call, and NuovaColonna has copied
        // the name by then.
        const auto nome = [n](const char* base) { return (std::string(base) + std::to_string(n)); };
        // This window's columns are gathered apart, so that the loop below can give them all their
        // group in one place.
        std::vector<CampoArchivio<T>> s;
        const auto numero = [&](const char* base, float Serramento::*membro) {
            s.push_back(Numero<T>(nome(base).c_str(), DelSerramento(n, membro)));
        };
        numero("area_vetro", &Serramento::area_vetro);
        numero("spessore_vetro", &Serramento::spessore_vetro);
        numero("trasm_vetro", &Serramento::trasm_vetro);
        numero("area_telaio", &Serramento::area_telaio);
        numero("spessore_telaio", &Serramento::spessore_telaio);
        numero("trasm_telaio", &Serramento::trasm_telaio);
        numero("res_inter", &Serramento::res_inter);
        s.push_back(Intero<T>(nome("n_vetri").c_str(), DelSerramento(n, &Serramento::n_vetri)));
        numero("perimetro_vetro", &Serramento::perimetro_vetro);
        numero("trasm_lineica", &Serramento::trasm_lineica);
        // The panel's columns join the same list as the window's and get the same group, so
        // excluding window n in Leggi excludes its panel too.
        const auto pannello = [&](const char* base, float PannelloSerramento::*membro) {
            s.push_back(Numero<T>(nome(base).c_str(), DelPannello(n, membro)));
        };
        pannello("area_pannello", &PannelloSerramento::area_pannello);
        pannello("trasm_pannello", &PannelloSerramento::trasm_pannello);
        pannello("trasm_lin_pannello", &PannelloSerramento::trasm_lineica_pannello);
        pannello("perimetro_pannello", &PannelloSerramento::perimetro_pannello);
        for (auto& x : s)
            c.push_back(NelGruppo(std::move(x), n));
    }
    // The glazing's transmittance and kinds travel too, so that a stored
    // glazed type comes back whole; a kind never stored reads "none chosen".
    for (int n = 1; n <= MaxSerramenti; ++n) {
        const auto nome = [n](const char* base) { return (std::string(base) + std::to_string(n)); };
        // A NULL transmittance reads as 0, while the kinds below read as -1, which keeps a kind
        // that was never stored distinct from kind 0.
        c.push_back(NelGruppo(
            Numero<T>(nome("trasmittanza_vetrata").c_str(), DelSerramento(n, &Serramento::trasmittanza_vetrata)), n));
        // All the pairs must have the same type for this list to compile, so a member of another
        // type needs a push_back of its own.
        for (const auto& [base, membro] :
             {std::pair{"tipo_telaio", &Serramento::tipo_telaio}, std::pair{"tipo_vetrata", &Serramento::tipo_vetrata},
              std::pair{"tipo_emiss", &Serramento::tipo_emiss}, std::pair{"tipo_dimensioni", &Serramento::tipo_dimensioni},
              std::pair{"tipo_gas", &Serramento::tipo_gas}})
            c.push_back(NelGruppo(
                Intero<T>(nome(base).c_str(), DelSerramento(n, membro), ValoreXml::Intero16, -1), n));
    }
    c.push_back(Immagine<T>("immagine", Di(&T::immagine)));
    return m;
}

// ------------------------------------------------------------------ bridges

using P = PonteTermicoArchivio;

// Valori gives three columns for a bridge: tipologia, Descrizione and trasm_lin. The key and the
// picture are only read, and the geometry columns have no closures.
MappaArchivio<P> CostruisciPonti()
{
    MappaArchivio<P> m{QStringLiteral("PontiTermici"), QStringLiteral("ID_ponte_termico"), {}};
    auto& c = m.campi;
    const RegolaTesto rifilato{.rifilaLettura = true};
    c.push_back(Chiave<P>("ID_ponte_termico", Di(&P::ID_ponte_termico)));
    c.push_back(Testo<P>("tipologia", Di(&P::tipologia), ValoreXml::TestoTrattino, rifilato));
    c.push_back(Testo<P>("Descrizione", Di(&P::descrizione), ValoreXml::TestoTrattino, rifilato));
    c.push_back(Numero<P>("trasm_lin", Di(&P::trasm_lin)));
    c.push_back(Immagine<P>("immagine", Di(&P::immagine)));
    // The bridge's geometry, filled by the imports only: no record holds it,
    // and an exchange file carries it from one archive to another.
    for (const char* colonna : {"R_parete1", "R_parete2", "s1", "s2", "l1", "l2", "A", "cond_met", "spes_met"})
        c.push_back(NuovaColonna<P>(colonna, ValoreXml::Numero));
    return m;
}

// ------------------------------------------------------------- climate data

using D = DatiClimatici;

// The wind zone is stored as the number of its digit; NULL when it is none.
QVariant ZonaVentoArchivio(const QString& zona)
{
    // Only the first character after trimming counts: " 3 " gives 3, "4x" gives 4, while an empty
    // text or "B" gives NULL.
    const QString z = zona.trimmed();
    if (z.isEmpty() || !z.front().isDigit())
        return NullNumero();
    return double(z.front().digitValue());
}

// The series of irraggiamenti that a monthly prefix fills; 0 for none.
int SerieIrraggiamento(const QString& prefisso)
{
    // The position in this list is the second index of irraggiamenti, so the order must not
    // change: "Irr_SO-SE_" is at 4 and fills series 4. Place 0 is empty because 0 is the answer
    // for no match, and the search starts from 1.
    static const char* const prefissi[8] = {nullptr,    "Irr_dir_", "Irr_dif_",   "Irr_S_",
                                            "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"};
    for (int s = 1; s <= 7; ++s)
        if (prefisso == QLatin1String(prefissi[s]))
            return s;
    return 0;
}

// Read by the project's take and the calculation's load: the site, the
// heating values, the monthly temperatures and irradiations, the postal and
// land codes and the picture. Stored from the project: the same but for the
// postal and ISTAT codes, with the capital flag and the summer values, as a
// visible row. The vapour pressures, the reference provinces, the wind region,
// the population and the geographic zone are only imported.
MappaArchivio<D> CostruisciDatiClimatici()
{
    MappaArchivio<D> m{QStringLiteral("DatiClimatici"), QStringLiteral("ID"), {}};
    auto& c = m.campi;
    c.push_back(Chiave<D>("ID", Di(&D::ID)));
    c.push_back(Testo<D>("Comune", Di(&D::comune), ValoreXml::TestoTrattino));
    // With a fixed length, a NULL province overwrites the field with two blanks, while a NULL
    // Comune or regione leaves the record's text as it was.
    c.push_back(Testo<D>("Provincia", Di(&D::provincia), ValoreXml::Testo2, {.larghezza = 2}));
    c.push_back(Testo<D>("regione", Di(&D::regione), ValoreXml::TestoTrattino));
    CampoArchivio<D> capoluogo = NuovaColonna<D>("Capoluogo", ValoreXml::Booleano);
    // Only scrivi is set, so reading a row leaves the record's Capoluogo unchanged; storing
    // reduces any nonzero value to 1.
    capoluogo.scrivi = [](const D& d) { return QVariant(d.Capoluogo != 0 ? 1 : 0); };
    c.push_back(capoluogo);
    // Read and stored, and a NULL keeps the value already in the record.
    c.push_back(Testo<D>("CodiceCatasto", Di(&D::CodiceCatasto), ValoreXml::TestoTrattino));
    c.push_back(Numero<D>("Altitudine", Di(&D::altezza_slm)));
    c.push_back(Testo<D>("ZonaClimatica", Di(&D::zona_climatica), ValoreXml::Testo1, {.larghezza = 1}));
    c.push_back(Numero<D>("PeriodoRiscaldamento", Di(&D::periodo_riscaldamento)));
    c.push_back(Numero<D>("GradiGiorno", Di(&D::gradi_giorno)));
    c.push_back(Numero<D>("TemperaturaEsterna", Di(&D::temprif)));
    c.push_back(Numero<D>("UmRelEst", Di(&D::UmRelEst)));
    c.push_back(Numero<D>("VelocitaVento", Di(&D::velocita_del_vento)));
    c.push_back(Numero<D>("Latitudine", Di(&D::latitudine)));
    c.push_back(Numero<D>("Longitudine", Di(&D::longitudine)));
    for (const QString& prefisso : SerieMensili()) {
        const int serie = SerieIrraggiamento(prefisso);
        for (int mese = 1; mese <= 12; ++mese) {
            // The suffixes are counted from 0 and the months from 1, so month 1 takes suffix 0.
            // Month 0 of the record's arrays has no column and is never filled here.
            const std::string nome = (prefisso + SuffissiMesi()[mese - 1]).toStdString();
            // The accessors below outlive this loop, so they capture the month by value. For
            // "Irr_S_" and month 3 the field is irraggiamenti[3][3]: month first, then series.
            const size_t k = size_t(mese);
            // "Te_" goes to the temperatures and a known irradiation prefix to its series; the
            // columns of any other prefix get no closures and matter only to ColonneXml.
            if (prefisso == QLatin1String("Te_"))
                c.push_back(Numero<D>(nome.c_str(), [k](auto& d) -> auto& { return d.temperature_esterne[k]; }));
            else if (serie > 0)
                c.push_back(Numero<D>(nome.c_str(), [k, s = size_t(serie)](auto& d) -> auto& {
                    return d.irraggiamenti[k][s];
                }));
            else
                c.push_back(NuovaColonna<D>(nome.c_str(), ValoreXml::Numero));
        }
    }
    // A look-up of a place must not replace the summer values the record already has, so these two
    // columns are stored but not read.
    c.push_back(SoloScrittura(Numero<D>("TemperaturaMassimaEstiva", Di(&D::temperatura_max_estiva))));
    c.push_back(SoloScrittura(Numero<D>("AmpiezzaMassimaEstiva", Di(&D::ampiezza_max_estiva))));
    // The zone is the first character of the number, as the file writes it.
    CampoArchivio<D> vento = NuovaColonna<D>("ZonaVento", ValoreXml::Numero);
    // The number is turned into text and cut to its first character: 3 becomes "3". The float is
    // widened to double only to be formatted, and whole zones come out without decimals.
    vento.leggi = [](D& d, const QVariant& v) {
        d.zona_ventosa = TestoFisso(QString::number(double(v.toFloat())).left(1), 1);
    };
    vento.nullo = [](D& d) { d.zona_ventosa = TestoFisso(QString(), 1); };
    // Goes back through the digit, so a zone that was read as NULL, and is blank in the record, is
    // stored as NULL again and not as 0.
    vento.scrivi = [](const D& d) { return ZonaVentoArchivio(d.zona_ventosa); };
    c.push_back(vento);
    c.push_back(NuovaColonna<D>("RegioneVento", ValoreXml::Testo1));
    c.push_back(NuovaColonna<D>("Popolazione", ValoreXml::Intero32));
    c.push_back(NuovaColonna<D>("ProvinciaRiferimento1", ValoreXml::TestoTrattino));
    c.push_back(NuovaColonna<D>("ProvinciaRiferimento2", ValoreXml::TestoTrattino));
    c.push_back(NuovaColonna<D>("ZonaGeografica", ValoreXml::Intero32));
    // A stored row does not name this column, so the postal code of the record is not written to
    // the archive; the same holds for Istat below.
    c.push_back(SoloLettura(Testo<D>("CAP", Di(&D::CAP), ValoreXml::TestoTrattino)));
    c.push_back(Immagine<D>("immagine", Di(&D::immagine)));
    CampoArchivio<D> nascondi = NuovaColonna<D>("nascondi", ValoreXml::Nessuno);
    // Stores 0 whatever the record holds. LeggiDatiClimaticiComune selects on this column being 0,
    // and a NULL would not satisfy that test, so the value must be written for the new place to be
    // found.
    nascondi.scrivi = [](const D&) { return QVariant(0); };
    c.push_back(nascondi);
    c.push_back(SoloLettura(Testo<D>("Istat", Di(&D::Istat), ValoreXml::Testo)));
    return m;
}

// --------------------------------------------------------------- generators

using G = GeneratoreArchivio;

// The columns as the schema spells them (Marca, Modello, Tipo, Pd, Pf, Pfbs):
// the engines compare names without regard to case.
MappaArchivio<G> CostruisciGeneratori()
{
    // Here the NULL rules for texts and picture are replaced one by one: a NULL gives a set value,
    // so a record used for one generator after another carries nothing over from the earlier row.
    MappaArchivio<G> m{QStringLiteral("Generatori"), QStringLiteral("ID_generatore"), {}};
    auto& c = m.campi;
    c.push_back(Chiave<G>("ID_generatore", Di(&G::ID_generatore)));
    CampoArchivio<G> marca = Testo<G>("Marca", Di(&G::marca), ValoreXml::TestoTrattino);
    marca.nullo = [](G& g) { g.marca.clear(); };
    c.push_back(marca);
    CampoArchivio<G> modello = Testo<G>("Modello", Di(&G::modello), ValoreXml::TestoTrattino);
    // A missing model reads as "-", while a missing brand reads as an empty text.
    modello.nullo = [](G& g) { g.modello = QStringLiteral("-"); };
    c.push_back(modello);
    c.push_back(Intero<G>("Tipo", Di(&G::tipo)));
    c.push_back(Intero<G>("TipoCombustione", Di(&G::TipoCombustione)));
    // The member pointers must share one type for the list to be deduced, so these nine fields
    // have the same type; a field of another type goes in a separate push_back.
    for (const auto& [nome, membro] :
         {std::pair{"PotenzaNom", &G::PotenzaNom}, std::pair{"Pd", &G::pd}, std::pair{"Pf", &G::pf},
          std::pair{"Pfbs", &G::pfbs}, std::pair{"Rend100", &G::Rend100}, std::pair{"Rend30", &G::Rend30},
          std::pair{"PotenzaAusiliariElettrici", &G::PotenzaAusiliariElettrici},
          std::pair{"TempFluido", &G::TempFluido}, std::pair{"COP", &G::COP}})
        c.push_back(Numero<G>(nome, Di(membro)));
    c.push_back(Intero<G>("FluidoTermovettore", Di(&G::FluidoTermovettore)));
    c.push_back(Intero<G>("TipoPompaCalore", Di(&G::TipoPompaCalore)));
    CampoArchivio<G> combustibile = Testo<G>("Combustibile", Di(&G::Combustibile), ValoreXml::Testo);
    combustibile.nullo = [](G& g) { g.Combustibile.clear(); };
    c.push_back(combustibile);
    CampoArchivio<G> immagine = Immagine<G>("immagine", Di(&G::immagine));
    // Clears the picture on a NULL only. Bytes that do not load as an image still leave the field
    // as it was, by the rule in Immagine.
    immagine.nullo = [](G& g) { g.immagine.clear(); };
    c.push_back(immagine);
    c.push_back(Intero<G>("TipoCombustibile", Di(&G::TipoCombustibile)));
    return m;
}

// Adds to v without emptying it, in the order of the map, and drops the columns whose kind is
// Nessuno.
template <class R>
void AccodaXml(std::vector<ColonnaXml>& v, const MappaArchivio<R>& m)
{
    for (const CampoArchivio<R>& c : m.campi)
        if (c.xml != ValoreXml::Nessuno)
            v.push_back({c.colonna, c.xml});
}

} // namespace

// Looks a column up by name without regard to case; nullptr when the table has none. The pointer
// leads into campi, so it is valid only as long as the map exists and its list is not changed.
template <class R>
const CampoArchivio<R>* MappaArchivio<R>::Colonna(const QString& colonna) const
{
    for (const CampoArchivio<R>& c : campi)
        if (c.colonna.compare(colonna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Fills a record from one row, column by column in the order of the map. Columns the map does not
// know are ignored, and the fields of skipped columns keep their values, so the record may hold
// data from before the call.
template <class R>
void MappaArchivio<R>::Leggi(const QSqlRecord& riga, R& record, int gruppoEscluso, QStringList* nulle) const
{
    for (const CampoArchivio<R>& c : campi) {
        // 0 excludes nothing. With gruppoEscluso 2, columns such as area_vetro2 and area_pannello2
        // are passed over: their fields stay as they are and they do not appear in nulle.
        if (!c.leggi || (gruppoEscluso != 0 && c.gruppo == gruppoEscluso))
            continue;
        // indexOf gives -1 for a column the row lacks. That case is handled like a NULL, so a
        // table with fewer columns can still be read, its absent fields taking their NULL values.
        const int i = riga.indexOf(c.colonna);
        if (i >= 0 && !riga.isNull(i)) {
            c.leggi(record, riga.value(i));
            continue;
        }
        // Reported even when the column has no nullo, which is how a caller learns that a field
        // still holds its earlier value. The list is added to, never emptied.
        if (nulle)
            nulle->append(c.colonna);
        if (c.nullo)
            c.nullo(record);
    }
}

// Pairs each storable column with its value, so names and values cannot get out of step when a
// statement is built from them. The key never appears, because Chiave gives it no scrivi.
template <class R>
ValoriRiga MappaArchivio<R>::Valori(const R& record) const
{
    ValoriRiga v;
    for (const CampoArchivio<R>& c : campi)
        if (c.scrivi)
            v.emplace_back(c.colonna, c.scrivi(record));
    return v;
}

// The member functions of the template are defined in this source file, so other sources can link
// only to the types instantiated here; a map for a new record type needs its own line.
template struct MappaArchivio<MaterialeArchivio>;
template struct MappaArchivio<StrutturaEdiliziaArchivio>;
template struct MappaArchivio<StratoArchivio>;
template struct MappaArchivio<PonteTermicoArchivio>;
template struct MappaArchivio<DatiClimatici>;
template struct MappaArchivio<GeneratoreArchivio>;

// The map is built at the first call, which the language makes safe between threads, and is
// constant afterwards. The accessors that follow work the same way, so references and pointers
// into the maps hold until the program ends.
const MappaArchivio<MaterialeArchivio>& MappaMateriali()
{
    static const MappaArchivio<MaterialeArchivio> m = CostruisciMateriali();
    return m;
}

const MappaArchivio<StrutturaEdiliziaArchivio>& MappaStruttureEdilizie()
{
    static const MappaArchivio<StrutturaEdiliziaArchivio> m = CostruisciStrutture();
    return m;
}

const MappaArchivio<StratoArchivio>& MappaStrati()
{
    static const MappaArchivio<StratoArchivio> m = CostruisciStrati();
    return m;
}

const MappaArchivio<PonteTermicoArchivio>& MappaPontiTermici()
{
    static const MappaArchivio<PonteTermicoArchivio> m = CostruisciPonti();
    return m;
}

const MappaArchivio<DatiClimatici>& MappaDatiClimatici()
{
    static const MappaArchivio<DatiClimatici> m = CostruisciDatiClimatici();
    return m;
}

const MappaArchivio<GeneratoreArchivio>& MappaGeneratori()
{
    static const MappaArchivio<GeneratoreArchivio> m = CostruisciGeneratori();
    return m;
}

// The table name must match exactly, case included, unlike the column names in Colonna: "Strati"
// finds its columns, "strati" gives an empty list, as does any unknown table.
std::vector<ColonnaXml> ColonneXml(const QString& tabella)
{
    std::vector<ColonnaXml> v;
    if (tabella == MappaMateriali().tabella)
        AccodaXml(v, MappaMateriali());
    else if (tabella == MappaStruttureEdilizie().tabella)
        AccodaXml(v, MappaStruttureEdilizie());
    else if (tabella == MappaStrati().tabella)
        AccodaXml(v, MappaStrati());
    else if (tabella == MappaPontiTermici().tabella)
        AccodaXml(v, MappaPontiTermici());
    else if (tabella == MappaDatiClimatici().tabella)
        AccodaXml(v, MappaDatiClimatici());
    else if (tabella == MappaGeneratori().tabella)
        AccodaXml(v, MappaGeneratori());
    return v;
}

// A positive conductivity decides, even when a conductance is given too; the conductance serves
// only in its absence, and with neither the result is NULL and not 0. Thickness 0.1 and
// conductivity 0.3 give 0.333; with no conductivity, a conductance of 7 gives 1 / 7, stored as
// 0.143.
QVariant ResistenzaTermicaStrato(const StratoArchivio& s)
{
    const MaterialeArchivio& m = s.materiale;
    double r;
    // Both tests also guard the divisions: a zero conductivity or conductance is never used as a
    // divisor.
    if (m.conducibilita > 0)
        r = double(s.spessore) / double(m.conducibilita);
    else if (m.conduttanza != 0)
        r = 1.0 / double(m.conduttanza);
    else
        return NullNumero();
    // Rounds to three decimals: 0.142857 becomes 142.857, then 143, then 0.143.
    return std::round(r * 1000.0) / 1000.0;
}

} // namespace caldavia
