// The refresh of the whole window from the project model, the layouts of
// its sheets and lists, and the handlers of the lists, check boxes and
// options that the refresh raises.
#include "core/BarraStato.h"
#include "core/CodiciSpazio.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/CampiText1.h"
#include "editor/DatiEdificio.h"
#include "editor/ListeFisse.h"
#include "editor/FoglioDisperdenti.h"
#include "editor/LogicaProgetto.h"
#include "editor/TestiEditor.h"
#include "editor/PorteEditor.h"
#include "editor/Rete.h"
#include "plan/Piano.h"
#include "platform/Colori.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

namespace I = IndiceT1;

const QString T1(int i) { return NomeCtrl("Text1", i); }

// A list or check box that shows a 16-bit field of the model as it is.
struct CampoIntero {
    const char* nome;
    // Gives a reference into the project, so the same row serves the refresh, which reads the
    // field, and the handler, which assigns to it.
    int16_t& (*campo)(Progetto&);
};

// CAMPO_DG reaches a field of DatiGenerali and CAMPO_M one of the project itself. The lambda
// captures nothing, which is what lets it convert to the plain function pointer of the row. The
// field has to be an int16_t, since the returned reference binds to no other type.
#define CAMPO_DG(nome, campo) {nome, [](Progetto& p) -> int16_t& { return p.DatiGenerali.campo; }}
#define CAMPO_M(nome, campo) {nome, [](Progetto& p) -> int16_t& { return p.campo; }}

// One table feeds two users: RegistraGestori gives each row a handler that stores the control's
// value, and the refresh looks rows up by name to show them. A new row therefore gets its handler
// by itself, but it is shown only if the refresh names it as well. The vector is static and
// constant, so the row pointers that TrovaCampo returns stay valid.
const std::vector<CampoIntero>& CampiInteri()
{
    static const std::vector<CampoIntero> campi{
        CAMPO_DG("Combo28", massa_effettiva),
        CAMPO_DG("Combo29", inattivita_notturna),
        CAMPO_DG("Combo30", periodo_ripresa),
        CAMPO_DG("Combo31", calo_temperatura),
        CAMPO_DG("Combo27", ubicazione_serbatoio_accumulo),
        CAMPO_DG("Combo26", tipo_pompa_elettrica_distribuzione),
        CAMPO_DG("Combo18", tipo_bruciatore),
        CAMPO_DG("Combo19", ubicazione_generatore),
        CAMPO_M("Combo7", TipoCaldaia),
        CAMPO_DG("Combo2", ambito),
        CAMPO_M("Combo15", acqua_calda_tipo_sistema),
        CAMPO_M("Combo16", acqua_calda_tipo_apparecchio),
        CAMPO_M("Combo17", acqua_calda_accumulo),
        CAMPO_DG("Combo34", rinnovabili_fv_tipo_superficie),
        CAMPO_DG("Combo35", rinnovabili_fv_tipo_ventilazione),
        CAMPO_DG("Combo33", rinnovabili_st_tipo_sistema),
        CAMPO_DG("Combo36", rinnovabili_st_tipo_collettore),
        CAMPO_DG("Combo37", rinnovabili_st_tipo_superficie),
        CAMPO_DG("Combo21", categorizzazione),
        CAMPO_DG("Combo22", tipo_pareti),
        CAMPO_DG("Combo23", tipo_mantello),
        CAMPO_DG("Combo24", tipo_circolazione),
        CAMPO_DG("Combo25", tipo_scarico),
        CAMPO_DG("Combo10", rend_generazione_F7),
        CAMPO_DG("CheckF2", rend_generazione_F2),
        CAMPO_DG("CheckF3", rend_generazione_F3),
        CAMPO_DG("CheckF4", rend_generazione_F4),
        CAMPO_DG("CheckF5", rend_generazione_F5),
        CAMPO_DG("CheckF6", rend_generazione_F6),
        CAMPO_DG("Check4", sicilia_ripartizione),
        CAMPO_DG("Check_solare_termico", rinnovabili_solare_termico),
        CAMPO_DG("Check_fotovoltaico", rinnovabili_fotovoltaico),
        CAMPO_DG("Option1", rend_generazione_tipo_generatore),
        CAMPO_DG("OptionGen", tipo_calcolo_rendimento_generazione),
        CAMPO_DG("OptionDis", tipo_calcolo_etad),
        CAMPO_DG("Check2", acqua_calda),
        CAMPO_DG("Check3", modo_intermittente),
    };
    return campi;
}

#undef CAMPO_DG
#undef CAMPO_M

// Gives null for a control that has no row, such as "Combo4", which has a handler of its own. The
// caller tests for it.
const CampoIntero* TrovaCampo(const char* nome)
{
    for (const CampoIntero& c : CampiInteri())
        if (qstrcmp(c.nome, nome) == 0)
            return &c;
    return nullptr;
}

// The value carries whole degrees before the point and minutes as hundredths after it, not decimal
// degrees: 45.25 is split into 45 and 0.25 * 100, and reads 45° 25'.
QString GradiPrimi(float v)
{
    const double gradi = std::floor(double(v));
    return FormatNumero(gradi, QStringLiteral("00")) + QStringLiteral("° ")
           + FormatNumero((double(v) - gradi) * 100.0, QStringLiteral("00")) + QLatin1Char('\'');
}

// Text of a one-character code against the list of its codes: the position,
// -1 for any other code.
int PosizioneCodice(const QString& codice, std::initializer_list<const char*> codici)
{
    int i = 0;
    for (const char* c : codici) {
        // The comparison is exact, including case and blanks: against {"H", "N"} the code "N"
        // gives 1, while "n" or "N " gives -1.
        if (codice == QLatin1String(c))
            return i;
        ++i;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- helpers

void LogicaProgetto::MostraNumero(const QString& nome, double valore, const QString& maschera)
{
    c_.ImpostaTesto(nome, FormatNumero(valore, maschera));
}

// Shows a box from its row in the table, reading the value from the model. An index without a row
// changes nothing.
void LogicaProgetto::MostraText1(int indice)
{
    const CampoText1* c = TrovaCampoText1(indice);
    if (!c)
        return;
    const int tipo = c_.Valore(QStringLiteral("Combo5"));
    // Combo5 must already hold the generator kind here. At 1 the combustion boxes are emptied, at
    // 0 the heat pump ones, and at 2 neither group is. The model keeps the values of the emptied
    // boxes, so they come back when the kind does.
    const bool altroGeneratore = (c->generatore == GeneratoreCampo::Combustione && tipo == 1)
                                 || (c->generatore == GeneratoreCampo::PompaDiCalore && tipo == 0);
    c_.ImpostaTesto(T1(indice), altroGeneratore ? QString() : TestoCampoText1(*c, P(), *this));
}

// Shows a number the caller already has, with the mask that belongs to the box. Unlike the
// overload above it takes no value from the model and does not look at the generator kind.
void LogicaProgetto::MostraText1(int indice, double valore)
{
    c_.ImpostaTesto(T1(indice), FormatNumero(valore, MascheraText1(indice)));
}

void LogicaProgetto::MostraLista(const QString& nome, int posizione)
{
    // A position the control cannot take leaves it as it was.
    if (posizione < -1)
        return;
    // A list of 3 entries takes positions -1 to 2 and ignores 3. An empty list ignores even 0, so
    // entries have to be loaded before a position is shown. Check boxes and options have no
    // entries to count and skip this test.
    if (!nome.startsWith(QLatin1String("Check")) && !nome.startsWith(QLatin1String("Option"))
        && posizione >= c_.ContaVoci(nome))
        return;
    // A check box takes nothing above 1. A stored 2 leaves the box as it was, and the field in the
    // model is not corrected.
    if (nome.startsWith(QLatin1String("Check")) && posizione > 1)
        return;
    c_.ImpostaValore(nome, posizione);
}

// ----------------------------------------------------------- the handlers

void LogicaProgetto::RegistraGestori()
{
    for (const CampoIntero& campo : CampiInteri()) {
        const QString nome = QString::fromLatin1(campo.nome);
        // The pointer is copied because the lambda outlives this loop pass. The lambda also keeps
        // this object's address, so the object has to live as long as the handlers can be raised.
        auto accesso = campo.campo;
        c_.RegistraGestore(nome, [this, nome, accesso] {
            // Raised by the refresh, a handler stores nothing: the control
            // shows what the model holds.
            if (Utente()) {
                // The new value goes into the model before the reactions below, because those that
                // read the project must find the choice just made.
                accesso(P()) = int16_t(c_.Valore(nome));
                SegnaProgettoModificato(doc_);
            }
            // The reactions also run during a refresh, since visible and enabled controls have to
            // follow the values being loaded. The recovery factor is the exception: it asks for
            // Utente() again, so that loading a project does not recalculate it.
            if (nome == QLatin1String("Check2"))
                Impianto().Check2_Click();
            else if (nome == QLatin1String("Check3"))
                Impianto().Check3_Click();
            else if (nome == QLatin1String("Check4"))
                Impianto().AggiornaRipartizioneFabbisogno();
            else if (nome == QLatin1String("Option1"))
                Impianto().CheckOpt(int16_t(c_.Valore(nome)));
            else if (nome == QLatin1String("OptionGen"))
                Impianto().OptionGen_Click();
            else if (nome == QLatin1String("OptionDis"))
                Impianto().OptionDis_Click();
            else if (nome == QLatin1String("Combo17"))
                Impianto().AbilitaDipendenti(QStringLiteral("Check2"));
            else if (Utente() && (nome == QLatin1String("Combo28") || nome == QLatin1String("Combo29")
                                  || nome == QLatin1String("Combo30") || nome == QLatin1String("Combo31")))
                Impianto().RicalcolaFattoreRipresa();
            else if (nome == QLatin1String("Check_solare_termico") || nome == QLatin1String("Check_fotovoltaico"))
                Impianto().AbilitaRinnovabili();
        });
    }
    // The controls from here on are not plain copies of a number. Combo1, for example, stores the
    // text of the entry, and Combo4 sets the heating values along with the fuel, so each has its
    // own handler instead of a row in the table.
    c_.RegistraGestore(QStringLiteral("Combo4"), [this] { Impianto().Combo4_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo1"), [this] { Edificio().Combo1_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo3"), [this] { DatiGenerali().Combo3_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo1m"), [this] { Catalogo().Combo1m_Click(); });
    c_.RegistraGestore(QStringLiteral("Option11"), [this] { Catalogo().Option11_Click(); });
    c_.RegistraGestore(QStringLiteral("Option2"), [this] { Catalogo().Option2_Click(); });
    c_.RegistraGestore(QStringLiteral("vsIndexTab8"), [this] { Pianta().CambioPaginaVsIndexTab8(); });
    // The pages above the plan's tab may leave the plan too, whichever way
    // they change (a tab, the tree, a load): the drawing commands follow.
    c_.RegistraGestore(QStringLiteral("vsIndexTab1"), [this] { Pianta().RegolaBarraDisegno(); });
    c_.RegistraGestore(QStringLiteral("vsIndexTab2"), [this] { Pianta().RegolaBarraDisegno(); });
    c_.RegistraGestore(QStringLiteral("Combo5"), [this] { Impianto().Combo5_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo6"), [this] { Impianto().Combo6_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo9"), [this] { Impianto().Combo9_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo8"), [this] {
        // The pump kind is stored only while the generator is a heat pump (code "P"). With any
        // other generator the choice stays on the screen and the model is left alone.
        if (!Utente() || P().DatiGenerali.tipog != QLatin1String("P"))
            return;
        const int i = c_.Valore(QStringLiteral("Combo8"));
        // Position 0 becomes "E" and 1 becomes "C". The refresh turns the codes back into
        // positions with the same order {"E", "C"}, so the two places have to change together.
        // With nothing selected the stored code is kept.
        if (i == 0 || i == 1)
            P().DatiGenerali.tipo_pompa = i == 0 ? QStringLiteral("E") : QStringLiteral("C");
        SegnaProgettoModificato(doc_);
    });
    c_.RegistraGestore(QStringLiteral("Check1"), [this] {
        if (!Utente())
            return;
        // The flag is text in the model: "1" when checked and one blank when not. The refresh
        // shows anything other than "1" as unchecked.
        P().DatiGenerali.nuovo = c_.Valore(QStringLiteral("Check1")) == 1 ? QStringLiteral("1") : QStringLiteral(" ");
        SegnaProgettoModificato(doc_);
    });
    c_.RegistraGestore(QStringLiteral("Combo20"), [this] { Impianto().Combo20_Click(); });
    Rete().RegistraGestoriRete();
}

// The handler calls this on a change, and the refresh calls it directly, so the dependent controls
// are right also when the box already showed the loaded value.
void LogicaImpianto::Check2_Click() { AbilitaDipendenti(QStringLiteral("Check2")); }

void LogicaImpianto::Check3_Click() { AbilitaDipendenti(QStringLiteral("Check3")); }

void LogicaImpianto::Combo4_Click()
{
    // The refresh keeps the project's own heating values.
    if (stato_.AggiornamentoInCorso)
        return;
    SegnaProgettoModificato(doc_);
    const int i = c_.Valore(QStringLiteral("Combo4"));
    P().DatiGenerali.TipoCombustibile = int16_t(i);
    // With no entry selected, -1 is stored as the fuel and the heating values are left as they
    // are. Otherwise the model is updated first and the two boxes are read from it afterwards; the
    // other way round they would show the numbers of the previous fuel.
    if (i >= 0) {
        ImpostaPotereCalorifico(P(), int16_t(i));
        MostraText1(I::PCI);
        MostraText1(I::PCS);
    }
}

// Derives the unit from the category text in the model, keeps it among the document's selections
// and rewrites the label with it. The category has to be settled before the call, which is why
// MostraCategoria makes it last.
void LogicaEdificio::AggiornaUnitaPrestazione()
{
    doc_.Selezioni.UnitaPrestazioneEnergetica = UnitaPrestazioneEnergetica(P().DatiGenerali.categoria);
    c_.ImpostaTesto(NomeCtrl("Label1", 100),
                    QStringLiteral("Prestazione energetica raggiungibile ")
                        + doc_.Selezioni.UnitaPrestazioneEnergetica);
}

void LogicaEdificio::Combo1_Click()
{
    if (Utente()) {
        P().DatiGenerali.categoria = c_.TestoVoce(QStringLiteral("Combo1"));
        SegnaProgettoModificato(doc_);
    }
    // Outside the test above, so the label follows the category during a refresh too, when nothing
    // is stored.
    AggiornaUnitaPrestazione();
}

void LogicaDatiGenerali::Combo3_Click()
{
    if (!Utente())
        return;
    SegnaProgettoModificato(doc_);
    const int i = c_.Valore(QStringLiteral("Combo3"));
    // Choosing the method already in force skips the work below, which lays out the structures
    // sheet and rebuilds the tree.
    if (i != P().DatiGenerali.metodo_pt) {
        // The method is stored before the call that follows, because metodo_ponti_termici reads it
        // from the model and not from the list.
        P().DatiGenerali.metodo_pt = int16_t(i);
        logica_.ZoneLocali().metodo_ponti_termici();
        carica_albero();
    }
}

// Hides all four frames first and then shows those of the current choice, so the result does not
// depend on the choice before it. A value outside 0 to 2 leaves them all hidden.
void LogicaImpianto::OptionGen_Click()
{
    // Prospetto 23 in Frame8; B2 and B3 share Frame13, their own data in
    // Frame16 or Frame17 in one place.
    for (const char* n : {"Frame8", "Frame13", "Frame16", "Frame17"})
        c_.Mostra(QString::fromLatin1(n), false);
    switch (c_.Valore(QStringLiteral("OptionGen"))) {
    case 0: c_.Mostra(QStringLiteral("Frame8"), true); break;
    case 1:
        c_.Mostra(QStringLiteral("Frame13"), true);
        c_.Mostra(QStringLiteral("Frame16"), true);
        break;
    case 2:
        c_.Mostra(QStringLiteral("Frame13"), true);
        c_.Mostra(QStringLiteral("Frame17"), true);
        break;
    default: break;
    }
}

// Value 0 shows the simplified frame and 2 the network one. Value 1 has no frame and would leave
// both hidden; the refresh turns a stored 1 into 0 before it sets the option.
void LogicaImpianto::OptionDis_Click()
{
    c_.Mostra(QStringLiteral("FrameSemplificato"), false);
    c_.Mostra(QStringLiteral("FrameRete"), false);
    const int i = c_.Valore(QStringLiteral("OptionDis"));
    if (i == 0)
        c_.Mostra(QStringLiteral("FrameSemplificato"), true);
    else if (i == 2) {
        // The pipe list is filled before its frame appears, so the frame does not open on the rows
        // of an earlier state.
        logica_.Rete().formatta_griglia_rete();
        c_.Mostra(QStringLiteral("FrameRete"), true);
    }
}

// Reads nothing from the project: both controls end up hidden on each call, from the refresh as
// well as from the handler of Check4.
void LogicaImpianto::AggiornaRipartizioneFabbisogno()
{
    c_.Mostra(QStringLiteral("Check4"), false);
    c_.Mostra(QStringLiteral("Frame20"), false);
}

// Enables the correction boxes and the efficiency fields that apply to a generator type.
// Everything is disabled first, so what an earlier type had enabled does not linger. Type 1, for
// example, leaves CheckF2 and CheckF4 usable, and type 9 only the efficiency box with its label.
// Any index outside 0 to 9 leaves the whole group disabled. The values in the model are not
// touched.
void LogicaImpianto::CheckOpt(int16_t indice)
{
    const QStringList tutti = {NomeCtrl("Label1", 67), T1(I::RendGenerazione), QStringLiteral("CheckF2"),
                               QStringLiteral("CheckF3"), QStringLiteral("CheckF4"), QStringLiteral("CheckF5"),
                               QStringLiteral("CheckF6"), QStringLiteral("Label7"), QStringLiteral("Combo10")};
    for (const QString& n : tutti)
        c_.Abilita(n, false);
    QStringList abilitati;
    switch (indice) {
    case 0: abilitati = {QStringLiteral("CheckF2"), QStringLiteral("CheckF3"), QStringLiteral("CheckF4")}; break;
    case 1: abilitati = {QStringLiteral("CheckF2"), QStringLiteral("CheckF4")}; break;
    case 2:
        abilitati = {QStringLiteral("CheckF2"), QStringLiteral("CheckF4"), QStringLiteral("CheckF5"),
                     QStringLiteral("CheckF6")};
        break;
    case 3:
    case 4:
    case 5:
        abilitati = {QStringLiteral("CheckF2"), QStringLiteral("CheckF5"), QStringLiteral("Label7"),
                     QStringLiteral("Combo10")};
        break;
    case 6:
    case 7:
    case 8: abilitati = {QStringLiteral("CheckF2")}; break;
    case 9: abilitati = {NomeCtrl("Label1", 67), T1(I::RendGenerazione)}; break;
    default: break;
    }
    for (const QString& n : abilitati)
        c_.Abilita(n, true);
}

// These entries have to be loaded before a position is shown in the lists, because MostraLista
// ignores a position at or beyond the number of entries.
void LogicaImpianto::carica_liste_generatore_b3()
{
    for (const ListaFissa& l : ListeGeneratoreB3())
        c_.ImpostaVoci(l.nome, l.voci);
}

void LogicaImpianto::carica_temperature_ritorno()
{
    c_.ImpostaVoci(ListaTemperatureRitorno().nome, ListaTemperatureRitorno().voci);
}

// Treats both boxes on every call, whichever of the two changed, so one call from the refresh
// covers the whole page.
void LogicaImpianto::AbilitaRinnovabili()
{
    AbilitaDipendenti(QStringLiteral("Check_fotovoltaico"));
    AbilitaDipendenti(QStringLiteral("Check_solare_termico"));
}

// ------------------------------------------------------------ the refresh

void LogicaProgetto::AggiornaProgetto()
{
    // The flag goes down on every way out.
    struct Guardia {
        ControlliFinestra& c;
        StatoApplicazione& stato;
        Guardia(ControlliFinestra& controlli, StatoApplicazione& s) : c(controlli), stato(s)
        {
            // The flag goes up before any control is touched, so handlers raised by the refresh
            // see it and store nothing. It is a plain boolean and not a counter: a refresh started
            // inside another would lower it for the outer one too, so this method must not be
            // entered again from its own steps.
            stato.AggiornamentoInCorso = true;
            c.InizioGruppo();
        }
        ~Guardia()
        {
            // Lowered before the group is closed, so anything FineGruppo sets off runs with the
            // refresh already over.
            stato.AggiornamentoInCorso = false;
            c.FineGruppo();
        }
    } guardia(c_, stato_);

    // The references are writable because the refresh also normalises stored values: it changes
    // the distribution method here, and MostraCategoria rewrites a short category.
    Progetto& p = P();
    TipoDatiGenerali& g = p.DatiGenerali;
    // Shows a table control by name. A name without a row is passed over silently, so a misspelt
    // one shows up only as a control that does not follow the project.
    auto intero = [&](const char* nome) {
        if (const CampoIntero* campo = TrovaCampo(nome))
            MostraLista(QString::fromLatin1(nome), campo->campo(p));
    };

    // 2, 3
    Impianto().AggiornaRipartizioneFabbisogno();
    // 7
    for (const char* n : {"Option1", "CheckF2", "CheckF3", "CheckF4", "CheckF5", "CheckF6", "Combo10"})
        intero(n);
    // Called with the model's value and not left to the handler of Option1, which runs only when
    // the option changes. Two projects in a row with the same generator type would otherwise skip
    // it.
    Impianto().CheckOpt(g.rend_generazione_tipo_generatore);
    // 9, 10
    Edificio().MostraDatiClimatici(false);
    // 11
    // A project without a picture shows none, whatever was shown before.
    Edificio().Image4 = g.immagine.isEmpty() ? QImage() : QImage::fromData(g.immagine);
    // Raised also when the picture is null, so that a view drops the one from the previous
    // project.
    emit immagineCambiata(QStringLiteral("Image4"));
    Edificio().MostraCategoria();
    // 12
    MostraLista(QStringLiteral("Combo4"), g.TipoCombustibile);
    intero("Combo2");
    MostraLista(QStringLiteral("Combo3"), g.metodo_pt);
    // 13
    if (g.tipo_calcolo_etad == 1)
        g.tipo_calcolo_etad = 0;
    // The change from 1 to 0 above has to come before this: OptionDis_Click knows no frame for 1,
    // and the page would appear with neither.
    for (const char* n : {"OptionDis", "OptionGen", "Combo18", "Combo19"})
        intero(n);
    // The pipe list shows this project's pipes also when the method is the
    // one already shown (its handler runs only on a change).
    if (c_.Valore(QStringLiteral("OptionDis")) == 2)
        Rete().formatta_griglia_rete();
    // 14, 15
    Impianto().MostraRinnovabili();
    // Has to come before the sheets are filled. It gives the structures sheet its 9 or 10 rows,
    // and both the layout and the loading of that sheet look at the row count to decide whether
    // the increment row exists.
    ZoneLocali().metodo_ponti_termici();
    // 16
    if (const int k = PosizioneCodice(g.fluido, {"H", "N"}); k >= 0)
        MostraLista(QStringLiteral("Combo6"), k);
    // The kind lays its page out again, also when it is the one shown.
    const int tipoGeneratore = PosizioneCodice(g.tipog, {"C", "P", "A"});
    // Set without raising the handler and followed by one direct call, so the page is laid out
    // once whether or not the kind changed. A code other than "C", "P" or "A" falls back to
    // position 0.
    c_.ImpostaValoreSilenzioso(QStringLiteral("Combo5"), tipoGeneratore >= 0 ? tipoGeneratore : 0);
    Impianto().Combo5_Click();
    if (const int k = PosizioneCodice(g.tipo_pompa, {"E", "C"}); k >= 0)
        MostraLista(QStringLiteral("Combo8"), k);
    MostraLista(QStringLiteral("Check1"), g.nuovo == QLatin1String("1") ? 1 : 0);
    intero("Check2");
    // Called directly because setting the box to the value it already shows raises nothing. The
    // same dependents are gone through again below, once the three hot water lists have their
    // positions.
    Impianto().Check2_Click();
    intero("Check_solare_termico");
    intero("Check_fotovoltaico");
    intero("Combo7");
    for (const char* n : {"Combo15", "Combo16", "Combo17"})
        intero(n);
    // 17
    Impianto().AbilitaDipendenti(QStringLiteral("Check2"));
    Impianto().AbilitaRinnovabili();
    // 18, 19, 20
    Edificio().MostraDatiClimatici(true);
    Catalogo().MostraListeCatalogo();
    // Clears and refills the sheets of zones, rooms and structures. The heated rooms are written
    // into one of these sheets at step 25, so that step has to stay after this one or its rows
    // would be wiped.
    ZoneLocali().MostraZoneELocali();
    // 21
    intero("Combo26");
    intero("Combo27");
    // 22: no type selected, the catalogue on its lists.
    Catalogo().StrutturaSelezionata = 0;
    // Slots are numbered from 1, so 0 means that no type is selected. This agrees with the lists
    // loaded above, whose current row is the header.
    Catalogo().PonteSelezionato = 0;
    c_.ImpostaCaption(QStringLiteral("C1Tab1(0)"), QStringLiteral("Elenco"));
    c_.ImpostaCaption(QStringLiteral("C1Tab1(1)"), QStringLiteral("Elenco"));
    carica_albero();
    // 23
    Impianto().CaricaComboZone();
    for (const char* n : {"Combo21", "Combo22", "Combo23", "Combo24", "Combo25"})
        intero(n);
    // 24
    for (const char* n : {"Combo28", "Combo29", "Combo30", "Combo31", "Check3", "Check4"})
        intero(n);
    // The direct call covers the case in which Check3 already showed the loaded value and raised
    // no handler.
    Impianto().Check3_Click();
    // 25
    ZoneLocali().MostraLocaliRiscaldati();

    // The boxes of the general data, each through its row, after every
    // handler the lists and check boxes raised: each shows what its field
    // holds. The catalogue's boxes show the type selected there (none now).
    for (const CampoText1& c : CampiText1())
        if (c.proprietario == Proprietario::Progetto)
            MostraText1(c.indice);

    // Rooms beyond the sheets' hundred columns are not shown: the status bar
    // says how many.
    int oltre = 0;
    // Each table is counted on its own: number 101 used both for a heated and an unheated room,
    // plus number 150 in one table, makes 3.
    for (int n = 101; n <= MaxLocali; ++n)
        oltre += int(InUso(p.Locali[size_t(n)].in_uso)) + int(InUso(p.Locali_tcost[size_t(n)].in_uso))
                 + int(InUso(p.Locali_nr[size_t(n)].in_uso));
    if (oltre > 0)
        MostraMessaggioStato(barra_, stato_, QStringLiteral("%1 locali oltre il numero 100 non sono mostrati nei fogli").arg(oltre));
}

void LogicaEdificio::MostraCategoria()
{
    TipoDatiGenerali& g = P().DatiGenerali;
    // The short code is replaced in the model itself, and before the search in the list, so the
    // list, the unit and the label all work from the long text. The project is not marked as
    // modified for it here.
    if (g.categoria == QLatin1String("E.1(1)"))
        g.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    // The list's own entries, and after them a category of the project's
    // that is none of them, so that the box shows the project's text.
    QStringList voci = VociListaFissa(QStringLiteral("Combo1"));
    const bool vuota = g.categoria.trimmed().isEmpty();
    // A category unknown to a list of, say, 10 entries is appended at position 10 and selected
    // there. Starting each time from the fixed entries also drops the extra one that an earlier
    // project left behind.
    if (!vuota && !voci.contains(g.categoria))
        voci << g.categoria;
    // The entries are replaced only when they differ, which spares the control a reload when the
    // category is a standard one.
    if (c_.Voci(QStringLiteral("Combo1")) != voci)
        c_.ImpostaVoci(QStringLiteral("Combo1"), voci);
    // A category of blanks selects nothing. For any other text the search succeeds, because a
    // missing one has just been appended.
    c_.ImpostaValore(QStringLiteral("Combo1"), vuota ? -1 : int(voci.indexOf(g.categoria)));
    AggiornaUnitaPrestazione();
}

void LogicaImpianto::MostraRinnovabili()
{
    // The lists; the boxes are the refresh's.
    const TipoDatiGenerali& g = P().DatiGenerali;
    // These fields are read here directly, while CampiInteri binds the same ones for storing what
    // the user selects. A field moved to another list has to be changed in both places.
    MostraLista(QStringLiteral("Combo34"), g.rinnovabili_fv_tipo_superficie);
    MostraLista(QStringLiteral("Combo37"), g.rinnovabili_st_tipo_superficie);
    MostraLista(QStringLiteral("Combo35"), g.rinnovabili_fv_tipo_ventilazione);
    MostraLista(QStringLiteral("Combo33"), g.rinnovabili_st_tipo_sistema);
    MostraLista(QStringLiteral("Combo36"), g.rinnovabili_st_tipo_collettore);
}

void LogicaEdificio::MostraDatiClimatici(bool completi)
{
    const DatiClimatici& d = P().DatiGenerali.DatiClimatici;
    // The short form writes the municipality and the province and stops. The full form does not
    // write those two labels, so a complete display needs both calls, as the refresh makes them.
    if (!completi) {
        c_.ImpostaTesto(NomeCtrl("Label2", 0), d.comune);
        c_.ImpostaTesto(NomeCtrl("Label2", 15), d.provincia);
        return;
    }
    CelleGriglia& g = *Griglia(QStringLiteral("Grid1"));
    g.Clear();
    // Two header rows, quantity and unit, plus twelve months make 14 rows, and month m lands in
    // row m + 1. The 9 columns are the month's name, the temperature and seven irradiation series.
    g.setRows(14);
    g.setCols(9);
    g.setFixedRows(2);
    for (int c = 1; c <= 8; ++c) {
        g.setFixedAlignment(c, CentroCentro);
        g.setColAlignment(c, DestraCentro);
        g.setColWidth(c, 740);
    }
    g.setColWidth(0, 1000);
    g.setTextMatrix(1, 0, QStringLiteral("Mese"));
    for (int m = 1; m <= 12; ++m)
        g.setTextMatrix(m + 1, 0, stato_.NomiMesi[size_t(m)]);
    // The order has to match the columns filled at the end: temperature in column 1 and series k
    // in column k + 1, so series 7 falls under "Hn" in column 8. The array starts at 0 while the
    // columns start at 1, hence the c - 1.
    const char* const grandezze[] = {"Te", "Hbh", "Hdh", "Hs", "Hso/se", "He/o", "Hno/ne", "Hn"};
    for (int c = 1; c <= 8; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(grandezze[c - 1]));
        g.setTextMatrix(1, c, c == 1 ? QStringLiteral("[°C]") : QStringLiteral("[MJ/m²]"));
    }
    c_.ImpostaTesto(NomeCtrl("Label2", 11), FormatNumero(d.altezza_slm, QStringLiteral("########0")));
    c_.ImpostaTesto(NomeCtrl("Label2", 10), FormatNumero(d.periodo_riscaldamento, QStringLiteral("###0")));
    c_.ImpostaTesto(NomeCtrl("Label2", 3), FormatNumero(d.gradi_giorno, QStringLiteral("####0")));
    c_.ImpostaTesto(NomeCtrl("Label2", 4), GradiPrimi(d.latitudine));
    c_.ImpostaTesto(NomeCtrl("Label2", 5), GradiPrimi(d.longitudine));
    c_.ImpostaTesto(NomeCtrl("Label2", 9), FormatNumero(d.velocita_del_vento, QStringLiteral("##0.0#")));
    c_.ImpostaTesto(NomeCtrl("Label2", 8), FormatNumero(d.temprif, QStringLiteral("#0.0")));
    c_.ImpostaTesto(NomeCtrl("Label2", 7), d.zona_ventosa);
    c_.ImpostaTesto(NomeCtrl("Label2", 6), d.zona_climatica);
    const QString m1 = QStringLiteral("#0.0");
    for (int m = 1; m <= 12; ++m) {
        g.setTextMatrix(m + 1, 1, FormatNumero(d.temperature_esterne[size_t(m)], m1));
        // The direct irradiation (series 1) under "Hbh", the diffuse one
        // (series 2) under "Hdh", the vertical planes after them.
        for (int k = 1; k <= 7; ++k)
            g.setTextMatrix(m + 1, k + 1, FormatNumero(d.irraggiamenti[size_t(m)][size_t(k)], m1));
    }
}

void LogicaCatalogoStrutture::MostraListeCatalogo()
{
    const Progetto& p = P();
    // Both catalogues share one layout. Pass 0 lists the structure types, with transmittance per
    // square metre, and pass 1 the thermal bridge types, with transmittance per metre.
    for (int lista = 0; lista < 2; ++lista) {
        CelleGriglia& g = *Griglia(lista == 0 ? QStringLiteral("VSFlexGrid1") : QStringLiteral("VSFlexGrid2"));
        g.Clear();
        // One header row and 200 slots, so a row number is also the slot number in the catalogue.
        g.setRows(201);
        g.setCols(3);
        // No type is selected after a refresh: the list's current row is
        // its header, so that a click on any row selects that row again.
        g.setRow(0);
        for (int c = 0; c < 3; ++c)
            g.setFixedAlignment(c, CentroCentro);
        g.setColAlignment(1, SinistraAlto);
        g.setColAlignment(2, DestraBasso);
        g.setColWidth(0, 500);
        g.setColWidth(1, 4500);
        g.setColWidth(2, 1500);
        g.setTextMatrix(0, 0, QStringLiteral("Cod."));
        g.setTextMatrix(0, 1, QStringLiteral("Descrizione"));
        g.setTextMatrix(0, 2, lista == 0 ? QStringLiteral("K [W/m² K]") : QStringLiteral("K [W/m K]"));
        // Each slot gets a row and a code, in use or not. An unused slot 17 shows S17 with its
        // description and value blank, which keeps rows and slots aligned.
        for (int n = 1; n <= 200; ++n) {
            g.setRowHeight(n, 600);
            if (lista == 0) {
                g.setTextMatrix(n, 0, QStringLiteral("S") + FormatNumero(n, QStringLiteral("###")));
                const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(n)];
                if (InUso(t.in_uso)) {
                    g.setTextMatrix(n, 1, t.descrizione.trimmed());
                    g.setTextMatrix(n, 2, FormatNumero(t.trasmittanza, QStringLiteral("##0.000")));
                }
            } else {
                g.setTextMatrix(n, 0, QStringLiteral("P") + FormatNumero(n, QStringLiteral("###")));
                const PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(n)];
                if (InUso(t.in_uso)) {
                    g.setTextMatrix(n, 1, t.descrizione.trimmed());
                    g.setTextMatrix(n, 2, FormatNumero(t.trasm_lin, QStringLiteral("0.000")));
                }
            }
        }
    }
    Griglia(QStringLiteral("VSFlexGrid1"))
        ->setToolTipText(QStringLiteral("Strutture disperdenti tipo dell'edificio in esame. Cliccare con il tasto di "
                                        "destra del mouse per selezionarle dall'archivio"));
}

void LogicaProgetto::FormattaGriglieProgetto()
{
    // Lays out a sheet with one item per column: captions in fixed column 0 and the item's number
    // in row 0. The 101 columns stand for 100 items and the 501 for 500. It does not set the
    // number of rows, because the structures sheet gets its count elsewhere.
    auto foglio = [](CelleGriglia& g, int colonne, int larghezza0, int larghezza) {
        g.setCols(colonne);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setColWidth(0, larghezza0);
        for (int c = 1; c < colonne; ++c) {
            g.setColWidth(c, larghezza);
            g.setColAlignment(c, DestraCentro);
            g.setFixedAlignment(c, CentroCentro);
            g.setTextMatrix(0, c, QString::number(c));
        }
    };
    auto didascalie = [](CelleGriglia& g, std::initializer_list<std::pair<int, const char*>> righe) {
        // The captions contain characters such as ³, ² and °, which take more than one byte in
        // UTF-8; a Latin-1 conversion would show each byte as a character of its own.
        for (const auto& [riga, testo] : righe)
            g.setTextMatrix(riga, 0, QString::fromUtf8(testo));
    };

    CelleGriglia& r = *Griglia(QStringLiteral("VSGrid1(0)"));
    // The rows have to exist before the captions are written: 19 captions and the number row make
    // 20.
    r.setRows(20);
    foglio(r, 101, 2500, 2000);
    didascalie(r, {{1, "Temperatura interna [°C]"},
                   {2, "Volume interno [m³]"},
                   {3, "Volume lordo [m³]"},
                   {4, "Superficie utile [m²]"},
                   {5, "Superficie disperdente interna [m²]"},
                   {6, "Numero ricambi d'aria [1/h]"},
                   {7, "Capacità termica [kJ//m² K]"},
                   {8, "Rendimento di emissione"},
                   {9, "Rendimento di regolazione"},
                   {10, "Note descrittive"},
                   {11, "Temperatura interna [°C]"},
                   {12, "Descrizione"},
                   {13, "Volume interno [m³]"},
                   {14, "Area del pavimento [m²]"},
                   {15, "Numero ricambi d'aria [1/h]"},
                   {16, "Numero locali identici"},
                   {17, "Incremento % potenza dispersa"},
                   {18, "Potenza dell'elemento [W]"},
                   {19, "Zona termica"}});
    // Rows 1 to 10 hold data of the zones and 11 to 19 data of the rooms in the same sheet. The
    // zone rows are filled like the others but stay hidden.
    for (int i = 1; i <= 19; ++i)
        r.setRowHidden(i, i <= 10);

    CelleGriglia& tc = *Griglia(QStringLiteral("VSGrid1(3)"));
    tc.setRows(8);
    foglio(tc, 101, 2500, 2000);
    didascalie(tc, {{1, "Temp. interna [°C]"},
                    {2, "Zona termica adiacente"},
                    {3, "Volume interno [m³]"},
                    {4, "Numero ricambi d'aria [1/h]"},
                    {5, "Num. ricambi d'aria verso z.t. [1/h]"},
                    {6, "Note descrittive"},
                    {7, "Zona a temperatura costante"}});
    // Leaves temperature, notes and zone visible, which are the rows that the constant-temperature
    // rooms write. Rows 2 to 5 hold data of the zones only.
    for (int i = 1; i <= 7; ++i)
        tc.setRowHidden(i, i >= 2 && i <= 5);

    CelleGriglia& nr = *Griglia(QStringLiteral("VSGrid1(4)"));
    nr.setRows(8);
    foglio(nr, 101, 2500, 2000);
    didascalie(nr, {{1, "Zona termica adiacente"},
                    {2, "Fattore di riduzione (Bu)"},
                    {3, "Volume interno [m³]"},
                    {4, "Numero ricambi d'aria [1/h]"},
                    {5, "Num. ricambi d'aria verso z.t. [1/h]"},
                    {6, "Note descrittive"},
                    {7, "Zona non riscaldata"}});
    // Visible are the reduction factor, the notes and the zone, the three rows that the unheated
    // rooms write.
    for (int i = 1; i <= 7; ++i)
        nr.setRowHidden(i, i != 2 && i != 6 && i != 7);
    for (CelleGriglia* g : {&r, &tc, &nr})
        g->setToolTipText(QString());

    CelleGriglia& s = *Griglia(QStringLiteral("VSFlexGrid3(1)"));
    // No setRows here, unlike the other sheets: metodo_ponti_termici has chosen 9 or 10 rows, and
    // setting a count would undo that choice.
    foglio(s, 501, 2000, 1000);
    s.setTextMatrix(0, 0, QStringLiteral("Strutture"));
    didascalie(s, {{1, "Codice"},
                   {2, "Locale"},
                   {3, "Superficie [m²]"},
                   {4, "Trasmittanza [W/m² K]"},
                   {5, "Esposizione"},
                   {6, "Adiacente con"},
                   {7, "Area equivalente [m²]"},
                   {8, "Note descrittive"}});
    // The equivalent area keeps its row number, so the notes stay in row 8, but it is hidden and
    // the loading of the sheet writes nothing into it.
    s.setRowHidden(7, true);
    // Clearing the sheet also empties the caption of the increment row, so it is written back here
    // whenever the sheet has that row.
    if (s.Rows() == 10)
        s.setTextMatrix(9, 0, QStringLiteral("Increm. per ponti term. [%]"));
    s.setToolTipText(QStringLiteral("Elenco delle strutture diperdenti dell'edificio in esame"));

    CelleGriglia& b = *Griglia(QStringLiteral("VSFlexGrid3(2)"));
    b.setRows(6);
    foglio(b, 501, 2000, 1000);
    b.setTextMatrix(0, 0, QStringLiteral("Ponti termici"));
    didascalie(b, {{1, "Codice"},
                   {2, "Struttura edilizia"},
                   {3, "Lunghezza [m]"},
                   {4, "Trasmittanza [W/m K]"},
                   {5, "Note descrittive"}});
    b.setToolTipText(QStringLiteral("Elenco dei ponti termici dell'edificio in esame"));
}

void LogicaZoneLocali::MostraZoneELocali()
{
    const Progetto& p = P();
    CelleGriglia& r = *Griglia(QStringLiteral("VSGrid1(0)"));
    CelleGriglia& tc = *Griglia(QStringLiteral("VSGrid1(3)"));
    CelleGriglia& nr = *Griglia(QStringLiteral("VSGrid1(4)"));
    // Clearing empties every cell; the layout writes the captions back.
    for (const QString& n : {QStringLiteral("VSGrid1(3)"), QStringLiteral("VSGrid1(4)"), QStringLiteral("VSGrid1(0)"),
                             QStringLiteral("VSFlexGrid3(1)"), QStringLiteral("VSFlexGrid3(2)")})
        Griglia(n)->Clear();
    // Has to stand between the clearing and the filling: before the clearing, the captions would
    // be lost, and after the filling, the sheets would take values before their rows and columns
    // are set.
    logica_.FormattaGriglieProgetto();
    for (int n = 1; n <= MaxZone; ++n) {
        const ZonaTermica& z = p.ZoneTermiche[size_t(n)];
        if (InUso(z.in_uso)) {
            r.setTextMatrix(1, n, FormatNumero(z.temperatura_interna, QStringLiteral("#0.0")));
            r.setTextMatrix(2, n, TestoVolume(z.volume));
            r.setTextMatrix(3, n, TestoVolume(z.volume_lordo));
            r.setTextMatrix(4, n, TestoVolume(z.superfice_utile));
            r.setTextMatrix(5, n, TestoVolume(z.superficie));
            r.setTextMatrix(6, n, FormatNumero(z.numero_ricambi_aria, QStringLiteral("#0.000")));
            // The capacity is a number or the marker CapacitaTermicaCalcolata, which stands for a
            // calculated one. The marker has to be caught before formatting, or it would be shown
            // as if it were a capacity.
            r.setTextMatrix(7, n,
                            z.capacita_termica == CapacitaTermicaCalcolata ? QStringLiteral("Calcolata")
                                                        : FormatNumero(z.capacita_termica, QStringLiteral("#####0.0")));
            r.setTextMatrix(8, n, z.tipo_rendimento_emissione != 0
                                      ? FormatNumero(z.rendimento_emissione, QStringLiteral("#####0.000"))
                                      : QStringLiteral("Calcolato"));
            // There is no separate flag for this efficiency: a value above zero is taken as given,
            // while zero or less reads as calculated.
            r.setTextMatrix(9, n,
                            z.etac > 0 ? FormatNumero(z.etac, QStringLiteral("0.000")) : QStringLiteral("Calcolato"));
            r.setTextMatrix(10, n, z.Note.trimmed());
        }
        const ZonaATemperaturaCostante& zc = p.ZoneATemperaturaCostante[size_t(n)];
        if (InUso(zc.in_uso)) {
            tc.setTextMatrix(2, n, FormatNumero(zc.zona_termica, QStringLiteral("##")));
            tc.setTextMatrix(1, n, FormatNumero(zc.temperatura_interna, QStringLiteral("#0.0")));
            tc.setTextMatrix(3, n, TestoVolume(zc.volume));
            tc.setTextMatrix(4, n, FormatNumero(zc.numero_ricambi_aria, QStringLiteral("#0.000")));
            tc.setTextMatrix(5, n, FormatNumero(zc.numero_ricambi_aria_zt, QStringLiteral("#0.000")));
            tc.setTextMatrix(6, n, zc.Note.trimmed());
        }
        const ZonaNonRiscaldata& zn = p.ZoneNonRiscaldate[size_t(n)];
        if (InUso(zn.in_uso)) {
            nr.setTextMatrix(1, n, FormatNumero(zn.zona_termica, QStringLiteral("##")));
            // A calculation type other than 0 means that the reduction factor is given. The factor
            // is then shown and the volume and both air change rows are left blank; with type 0 it
            // is the other way round and the factor reads "Calcolato".
            const bool dato = zn.tipo_calcolo != 0;
            nr.setTextMatrix(2, n,
                             dato ? FormatNumero(zn.Btrx, QStringLiteral("#####0.00")) : QStringLiteral("Calcolato"));
            nr.setTextMatrix(3, n, dato ? QString() : TestoVolume(zn.volume));
            nr.setTextMatrix(4, n, dato ? QString() : FormatNumero(zn.numero_ricambi_aria, QStringLiteral("#0.000")));
            nr.setTextMatrix(5, n,
                             dato ? QString() : FormatNumero(zn.numero_ricambi_aria_zt, QStringLiteral("#0.000")));
            nr.setTextMatrix(6, n, zn.Note.trimmed());
        }
    }
    // A second pass over the same two sheets. Room n shares column n with zone n and writes some
    // of the same rows, the temperature or factor and the notes, so where both are in use the
    // room's values remain. Merging the loops is possible only if the room is still written after
    // the zone.
    for (int n = 1; n <= MaxZone; ++n) {
        const Locale_tcost& l = p.Locali_tcost[size_t(n)];
        if (InUso(l.in_uso)) {
            tc.setTextMatrix(1, n, FormatNumero(l.temperatura_interna, QStringLiteral("#0.0")));
            tc.setTextMatrix(6, n, l.note.trimmed());
            tc.setTextMatrix(7, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
        }
        const Locale_nr& u = p.Locali_nr[size_t(n)];
        if (InUso(u.in_uso)) {
            nr.setTextMatrix(2, n, u.tipo_calcolo != 0 ? FormatNumero(u.bu, QStringLiteral("#####0.00"))
                                                      : QStringLiteral("Calcolato"));
            nr.setTextMatrix(6, n, u.note.trimmed());
            nr.setTextMatrix(7, n, FormatNumero(u.zona, QStringLiteral("###,##0")));
        }
    }
    // Last, because the two sheets it fills were cleared and laid out above.
    CaricaGrigliaStruttureDisperdenti();
}

void LogicaZoneLocali::MostraLocaliRiscaldati()
{
    const Progetto& p = P();
    CelleGriglia& r = *Griglia(QStringLiteral("VSGrid1(0)"));
    // Nothing is cleared here: the method counts on the clearing in MostraZoneELocali. Called
    // alone after a room was removed, it would leave the old column standing.
    for (int n = 1; n <= MaxZone; ++n) {
        const Locale& l = p.Locali[size_t(n)];
        // Skips unused slots and rooms whose type is not 0; their columns stay blank, since
        // columns follow the slot number and are not closed up.
        if (!InUso(l.in_uso) || l.tipo != 0)
            continue;
        r.setTextMatrix(11, n, FormatNumero(l.temperatura_interna, QStringLiteral("#0.0")));
        r.setTextMatrix(12, n, l.descrizione.trimmed());
        r.setTextMatrix(13, n, TestoVolume(l.volume));
        r.setTextMatrix(14, n, TestoVolume(l.area_pavimento));
        r.setTextMatrix(15, n, FormatNumero(l.ricambi_aria, QStringLiteral("#0.000")));
        r.setTextMatrix(16, n, FormatNumero(l.numero_locali_identici, QStringLiteral("###,###,##0")));
        r.setTextMatrix(17, n, FormatNumero(l.incremento, QStringLiteral("###,##0.0")));
        // A power of zero or less is left as an empty cell.
        if (l.potenza_elemento > 0)
            r.setTextMatrix(18, n, FormatNumero(l.potenza_elemento, QStringLiteral("###,###,###,##0")));
        r.setTextMatrix(19, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
    }
}

void LogicaZoneLocali::CaricaGrigliaStruttureDisperdenti()
{
    const Progetto& p = P();
    CelleGriglia& s = *Griglia(QStringLiteral("VSFlexGrid3(1)"));
    // The row count tells whether the increment is shown: 10 rows mean that metodo_ponti_termici
    // found method 1, and 9 that row 9 does not exist and must not be written.
    const bool conIncremento = s.Rows() == 10;
    for (int n = 1; n <= MaxStrutture; ++n) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(n)];
        if (!InUso(st.in_uso))
            continue;
        // A type number outside the catalogue is replaced by slot 0, so the array is not read out
        // of bounds. The code cell below still shows the number as stored, not the 0.
        const int tipo = st.struttura_tipo >= 0 && st.struttura_tipo <= MaxStruttureTipo ? st.struttura_tipo : 0;
        const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(tipo)];
        const bool vetrata = t.tipos == QLatin1String("V");
        s.setTextMatrix(1, n, QStringLiteral("S") + FormatNumero(st.struttura_tipo, QStringLiteral("####")));
        s.setCellFontBold(1, n, true);
        s.setCellBackColor(1, n, vetrata ? RGBColore(0, 255, 255) : RGBColore(255, 0, 0));
        // Room numbers start at 1. A structure not assigned to a room keeps an empty cell.
        if (st.locale > 0)
            s.setTextMatrix(2, n,
                            QStringLiteral("Locale ") + FormatNumero(st.locale, QStringLiteral("#################0")));
        s.setTextMatrix(3, n, TestoVolume(st.superficie));
        s.setTextMatrix(4, n, FormatNumero(t.trasmittanza, QStringLiteral("##0.000")));
        s.setTextMatrix(5, n, TestoEsposizione(st.esposizione));
        // The stored adjacency is one code that holds both the kind of space and its number.
        // Number 3 at constant temperature reads LTC03 and the same number unheated LNR03. A kind
        // not listed below leaves the cell empty.
        const CodiceSpazio a = DecodificaAdiacenza(st.adiacenza);
        QString adiacente;
        if (a.genere == GenereSpazio::Esterno)
            adiacente = QStringLiteral("esterno");
        else if (a.genere == GenereSpazio::TemperaturaCostante)
            adiacente = QStringLiteral("LTC") + FormatNumero(a.numero, QStringLiteral("00"));
        else if (a.genere == GenereSpazio::NonRiscaldato)
            adiacente = QStringLiteral("LNR") + FormatNumero(a.numero, QStringLiteral("00"));
        else if (a.genere == GenereSpazio::Terreno)
            adiacente = QStringLiteral("terreno");
        else if (a.genere == GenereSpazio::Interno)
            adiacente = QStringLiteral("interno");
        if (!adiacente.isEmpty())
            s.setTextMatrix(6, n, adiacente);
        s.setTextMatrix(8, n, st.Note);
        // The increment belongs to structures whose type is "O". metodo_ponti_termici applies the
        // same test when it fills this row, so the two have to agree.
        if (conIncremento && t.tipos == QLatin1String("O"))
            s.setTextMatrix(9, n, FormatNumero(st.Fpt, QStringLiteral("#####0")));
    }
    CelleGriglia& b = *Griglia(QStringLiteral("VSFlexGrid3(2)"));
    for (int n = 1; n <= MaxPonti; ++n) {
        const PonteTermico& pt = p.PontiTermiciDisperdenti[size_t(n)];
        if (!InUso(pt.in_uso))
            continue;
        // The same guard as for the structures: an out-of-range type reads slot 0 of the
        // catalogue, while the code shown remains the stored one.
        const int tipo = pt.ponte_tipo >= 0 && pt.ponte_tipo <= MaxPontiTipo ? pt.ponte_tipo : 0;
        b.setTextMatrix(1, n, QStringLiteral("P") + FormatNumero(pt.ponte_tipo, QStringLiteral("####")));
        b.setTextMatrix(2, n, FormatNumero(pt.struttura_edilizia, QStringLiteral("##")));
        b.setTextMatrix(3, n, TestoLunghezzaPonte(pt.lunghezza));
        b.setTextMatrix(4, n, FormatNumero(p.PontiTermiciTipo[size_t(tipo)].trasm_lin, QStringLiteral("##0.000")));
        b.setTextMatrix(5, n, pt.Note);
    }
}

void LogicaImpianto::CaricaComboZone()
{
    // The rows cover the zones in use, so a position in the list is not a zone number. The rows
    // and slotCombo9_ come from one call and have to be renewed together.
    const QStringList righe = RigheZoneInUso(P(), &slotCombo9_);
    c_.ImpostaVoci(QStringLiteral("Combo9"), righe);
    // Selects the first zone, or nothing when no zone is in use, as position 0 does not exist in
    // an empty list.
    c_.ImpostaValore(QStringLiteral("Combo9"), righe.isEmpty() ? -1 : 0);
}

void LogicaRete::formatta_griglia_rete()
{
    Progetto& p = P();
    CelleGriglia& g = *Griglia(QStringLiteral("GridRete"));
    // The list holds the pipe slots 1 .. 100 whatever the count says.
    const int n = NumeroTubazioniInUso(p);
    g.Clear();
    g.setCols(4);
    g.setRows(n + 1);
    for (int c = 0; c < 4; ++c)
        g.setFixedAlignment(c, CentroAlto);
    // Every pipe row below is a change of row, the first one included.
    g.setRow(0);
    const int larghezze[] = {700, 1800, 2600, 900};
    const char* const titoli[] = {"Tubaz.", "Lunghezza [m]", "Trasmittanza lineica [W/m K]", "Zona term."};
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, larghezze[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(titoli[c]));
    }
    for (int i = 1; i <= n; ++i) {
        // A copy, so that an unused slot can be blanked for display without touching the project.
        // It goes back into the model only when the user caused the call.
        Tubazione t = p.elementi_rete[size_t(i)];
        if (!InUso(t.in_uso)) {
            AzzeraTubazione(t);
            // The refresh shows the blanked values and writes nothing.
            if (Utente())
                p.elementi_rete[size_t(i)] = t;
        }
        g.setTextMatrix(i, 0, QString::number(i));
        g.setTextMatrix(i, 1, FormatNumero(t.lunghezza, QStringLiteral("###,###,##0.0")));
        g.setTextMatrix(i, 2, FormatNumero(t.trasmittanza_lineica, QStringLiteral("##0.000")));
        // The stored index starts at 0 and the column shows it from 1, so a stored 0 reads 1.
        g.setTextMatrix(i, 3, FormatNumero(t.temp_fluido_tipo_regolazione + 1, QStringLiteral("############")));
        // Moves the current row along with the filling, so the last pipe ends up as the current
        // one in both the grid and tubazione_corrente. With no pipes the loop does not run and
        // tubazione_corrente keeps its earlier value.
        g.setRow(i);
        tubazione_corrente = int16_t(i);
    }
    aggiorna_schede_rete();
}

// The caption defines the tabs, separated by the bar. Without pipes the second tab goes away and
// the first page is brought forward, because the page on show might be the one just removed.
void LogicaRete::aggiorna_schede_rete()
{
    if (P().DatiGenerali.numero_tubazioni != 0)
        c_.ImpostaCaption(QStringLiteral("C1TabRete"), QStringLiteral("Elementi della rete|Scheda tubazione"));
    else {
        c_.ImpostaCaption(QStringLiteral("C1TabRete"), QStringLiteral("Elementi della rete"));
        c_.ImpostaValore(QStringLiteral("C1TabRete"), 0);
    }
}

// Counterpart of disabilita_terminali_erogazione: both go through the same frame, list, boxes 2 to
// 7 and labels, so a control added to one has to be added to the other, or it would stay stuck in
// one state.
void LogicaRete::abilita_terminali_erogazione()
{
    c_.Abilita(QStringLiteral("FrameErogazione"), true);
    c_.Abilita(QStringLiteral("Combo14"), true);
    for (int i = 2; i <= 7; ++i)
        c_.Abilita(NomeCtrl("TextTubo", i), true);
    for (int i : {92, 87, 88, 93, 94, 95, 96})
        c_.Abilita(NomeCtrl("Label1", i), true);
}

// Changes only whether the controls can be used; their contents and the project stay as they are.
void LogicaRete::disabilita_terminali_erogazione()
{
    c_.Abilita(QStringLiteral("FrameErogazione"), false);
    c_.Abilita(QStringLiteral("Combo14"), false);
    for (int i = 2; i <= 7; ++i)
        c_.Abilita(NomeCtrl("TextTubo", i), false);
    for (int i : {92, 87, 88, 93, 94, 95, 96})
        c_.Abilita(NomeCtrl("Label1", i), false);
}

void LogicaZoneLocali::metodo_ponti_termici()
{
    const Progetto& p = P();
    CelleGriglia& s = *Griglia(QStringLiteral("VSFlexGrid3(1)"));
    switch (p.DatiGenerali.metodo_pt) {
    // Method 0 treats thermal bridges one by one, so their tabs and their sheet are shown and the
    // structures sheet has 9 rows, the number row and eight captions. Methods 1 and 2 hide the
    // bridges, and 1 adds a tenth row for the percentage increment.
    case 0:
        c_.ImpostaCaption(QStringLiteral("vsIndexTab7"), QStringLiteral("Strutture edilizie|Ponti termici"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab6"), QStringLiteral("Strutture edilizie|Ponti termici"));
        c_.Mostra(QStringLiteral("C1Tab1(1)"), true);
        c_.Mostra(QStringLiteral("VSFlexGrid3(2)"), true);
        s.setRows(9);
        break;
    case 1:
    case 2:
        c_.ImpostaCaption(QStringLiteral("vsIndexTab7"), QStringLiteral("Strutture edilizie"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab6"), QStringLiteral("Strutture edilizie"));
        c_.Mostra(QStringLiteral("C1Tab1(1)"), false);
        c_.Mostra(QStringLiteral("VSFlexGrid3(2)"), false);
        s.setRows(p.DatiGenerali.metodo_pt == 1 ? 10 : 9);
        break;
    // An unknown method changes nothing: captions, visibility and row count stay as the last valid
    // method left them.
    default: return;
    }
    if (p.DatiGenerali.metodo_pt != 1)
        return;
    // The added row is filled here too, although the loading of the sheet writes the same values.
    // When the user changes the method, Combo3_Click runs this method without reloading the sheet,
    // and the new row would otherwise stay empty.
    s.setTextMatrix(9, 0, QStringLiteral("Increm. per ponti term. [%]"));
    for (int i = 1; i <= MaxStrutture; ++i) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(i)];
        if (!InUso(st.in_uso))
            continue;
        const int tipo = st.struttura_tipo >= 0 && st.struttura_tipo <= MaxStruttureTipo ? st.struttura_tipo : 0;
        if (p.StruttureEdilizieTipo[size_t(tipo)].tipos == QLatin1String("O"))
            s.setTextMatrix(9, i, FormatNumero(st.Fpt, QStringLiteral("#####0")));
    }
}

void LogicaPianta::NumeraStruttureDisegno()
{
    // Needs the option switched on and a drawing service connected; the service is a callable that
    // may be unset, and calling it empty must be avoided.
    if (impostazioni_.OptAddNumStru == 0 || !porte_.servizi.DrawText)
        return;
    const Drawkel& d = disegno_.Piano().Drawkel1;
    const QString strato = QStringLiteral("STRUTTUR");
    // The layer's existence is tested first, because the lookup that follows dereferences what it
    // finds. A layer that is switched off gets no numbers either.
    if (!d.Layers.ContainsKey(strato) || !d.Layers.Item(strato)->LayerOn())
        return;
    for (int n = 1; n <= MaxStrutture; ++n) {
        const StrutturaEdilizia& st = P().StruttureDisperdenti[size_t(n)];
        // Entities are numbered from 1 to the count. A structure with 0 has no line in the
        // drawing, and a number above the count no longer matches an entity, so both are skipped
        // before the lookup.
        if (!InUso(st.in_uso) || st.NumeroEntita <= 0 || st.NumeroEntita > d.Entities.Count())
            continue;
        const auto& e = d.Entities.Item(st.NumeroEntita);
        // A number within range may still point at something else, so the entity has to be a line
        // on the structures layer before it is labelled.
        if (e->EntityType() != QLatin1String("LINE") || e->LayerName() != strato)
            continue;
        // The label goes at the middle of the line: from (0, 0) to (4, 2) it is placed at (2, 1).
        // The text is the structure's slot number n, the same as its column in the sheet, and not
        // the entity number.
        const float x = float((e->X0() + e->X1()) / 2), y = float((e->Y0() + e->Y1()) / 2);
        porte_.servizi.DrawText(FormatNumero(n, QStringLiteral("##########0")), x, y, RGBColore(255, 0, 0));
    }
}

} // namespace caldavia
