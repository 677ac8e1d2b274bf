// The heating plant pages: the generator's kind and fluid, the zones fed by
// the generator with their emitter data, the calculators of the plant and
// hot-water pages, and the climate data and generator taken from the
// archives. A handler raised by the window's refresh lays its controls out
// but stores nothing and marks nothing: the controls show what the model
// holds.
#include "editor/Impianto.h"

#include "core/StatoApplicazione.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "editor/CampiText1.h"
#include "editor/ApriDialoghi.h"
#include "editor/DatiClimaticiProgetto.h"
#include "editor/DatiEdificio.h"
#include "editor/GeneratoreProgetto.h"
#include "editor/LogicaEdificio.h"
#include "editor/LogicaImpianto.h"
#include "editor/LogicaProgetto.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

namespace I = IndiceT1;

QString T1(int i) { return NomeCtrl("Text1", i); }
QString L1(int i) { return NomeCtrl("Label1", i); }

QStringList Nomi(std::initializer_list<QString> nomi) { return QStringList(nomi); }

} // namespace

const QStringList& ControlliDipendenti(const QString& spunta)
{
    static const QStringList nessuno;
    static const QStringList acqua =
        Nomi({T1(I::PercentualeAcsRinnovabile), L1(119), L1(97), L1(98), L1(99), L1(110), QStringLiteral("Combo15"),
              QStringLiteral("Combo16"), QStringLiteral("Combo17"), QStringLiteral("Combo27"), L1(121), L1(120),
              L1(122), L1(116), L1(117), L1(118), T1(I::LitriOraTf), T1(I::LitriOraTm),
              T1(I::LitriOraConsumoMassimoOrario), T1(I::LitriOraDp), T1(I::LitriOraTc), T1(I::LitriOraPr),
              QStringLiteral("Command8")});
    static const QStringList intermittente =
        Nomi({L1(111), L1(112), L1(113), L1(114), L1(115), T1(I::FattoreRipresa), QStringLiteral("Combo28"),
              QStringLiteral("Combo29"), QStringLiteral("Combo30"), QStringLiteral("Combo31")});
    static const QStringList solare =
        Nomi({NomeCtrl("Frame21", 0), T1(I::RinnovabiliStAzimut), T1(I::RinnovabiliStFAux), T1(I::RinnovabiliStVNom),
              T1(I::RinnovabiliStTempAccumulo), T1(I::RinnovabiliStTempAccumuloLocali),
              T1(I::RinnovabiliStCoeffAccumulo), T1(I::RinnovabiliStSupTot), T1(I::RinnovabiliStInclinazione),
              QStringLiteral("Combo33"), QStringLiteral("Combo36"), QStringLiteral("Combo37")});
    static const QStringList fotovoltaico =
        Nomi({NomeCtrl("Frame21", 1), NomeCtrl("Command3", 0), T1(I::RinnovabiliFvKpv), T1(I::RinnovabiliFvSupTot),
              T1(I::RinnovabiliFvAzimut), T1(I::RinnovabiliFvInclinazione), QStringLiteral("Combo35"),
              QStringLiteral("Combo34")});
    if (spunta == QLatin1String("Check2"))
        return acqua;
    if (spunta == QLatin1String("Check3"))
        return intermittente;
    if (spunta == QLatin1String("Check_solare_termico"))
        return solare;
    if (spunta == QLatin1String("Check_fotovoltaico"))
        return fotovoltaico;
    return nessuno;
}

void LogicaImpianto::AbilitaDipendenti(const QString& spunta)
{
    const bool si = c_.Valore(spunta) == 1;
    for (const QString& n : ControlliDipendenti(spunta))
        c_.Abilita(n, si);
    // The storage data belong to a storage outside the generator, while
    // hot water is produced.
    if (spunta == QLatin1String("Check2"))
        c_.Abilita(QStringLiteral("Command6"), si && c_.Valore(QStringLiteral("Combo17")) == 1);
}

// ------------------------------------------------------------ generator

void LogicaImpianto::Combo5_Click()
{
    const bool utente = Utente();
    Progetto& p = P();
    auto& g = p.DatiGenerali;
    if (utente)
        SegnaProgettoModificato(doc_);
    const int tipo = c_.Valore(QStringLiteral("Combo5"));
    if (tipo < 0) {
        carica_albero();
        return;
    }
    const auto abilita = [this](std::initializer_list<QString> nomi, bool si) {
        for (const QString& n : nomi)
            c_.Abilita(n, si);
    };
    if (tipo == 0) {
        if (utente)
            g.tipog = QStringLiteral("C");
        c_.ImpostaCaption(QStringLiteral("vsIndexTab10"), QStringLiteral("Generatore a combustione"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab3"), QStringLiteral("Generatore"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab33"), QStringLiteral("Dati Generali|Caratteristiche"));
        c_.Mostra(NomeCtrl("Frame2", 1), false);
        c_.Mostra(QStringLiteral("Frame5"), true);
        c_.Mostra(NomeCtrl("Frame2", 0), true);
        abilita({L1(40), L1(31), T1(I::ProgettoTempRete), T1(I::ProgettoTempErog), L1(97), L1(98), L1(99),
                 QStringLiteral("Combo15"), QStringLiteral("Combo16"), QStringLiteral("Combo17")},
                true);
        c_.Abilita(QStringLiteral("Command6"), c_.Valore(QStringLiteral("Combo17")) == 1);
        abilita({L1(61), T1(I::VolumeAcquaCalda), QStringLiteral("Command4")}, true);
        // What the hot-water check box holds back stays so.
        AbilitaDipendenti(QStringLiteral("Check2"));
        c_.Abilita(NomeCtrl("Frame2", 0), true);
        c_.Abilita(NomeCtrl("Frame2", 1), false);
        abilita({T1(I::Resa), T1(I::COP), L1(13), L1(14), QStringLiteral("Combo8")}, false);
        abilita({T1(I::PotenzaFocolare), T1(I::PotenzaAusiliari), T1(I::PotenzaUtile), L1(10), L1(11), L1(12)},
                true);
        c_.Abilita(L1(18), true);
    } else if (tipo == 1) {
        c_.ImpostaCaption(QStringLiteral("vsIndexTab10"), QStringLiteral("Pompa di calore"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab3"), QStringLiteral("Generatore"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab33"), QStringLiteral("Dati Generali|Caratteristiche"));
        c_.Mostra(NomeCtrl("Frame2", 1), true);
        c_.Mostra(QStringLiteral("Frame5"), false);
        c_.Mostra(NomeCtrl("Frame2", 0), false);
        c_.Abilita(L1(18), true);
        if (utente)
            g.tipog = QStringLiteral("P");
        c_.Abilita(NomeCtrl("Frame2", 1), true);
        c_.Abilita(NomeCtrl("Frame2", 0), false);
        abilita({T1(I::PotenzaFocolare), T1(I::PotenzaAusiliari), T1(I::PotenzaUtile), L1(10), L1(11), L1(12)},
                false);
        abilita({T1(I::Resa), T1(I::COP), L1(13), L1(14), QStringLiteral("Combo8")}, true);
    } else if (tipo == 2) {
        if (utente)
            g.tipog = QStringLiteral("A");
        c_.ImpostaCaption(QStringLiteral("vsIndexTab3"), QStringLiteral("Generatore"));
        c_.ImpostaCaption(QStringLiteral("vsIndexTab33"), QStringLiteral("Dati Generali"));
        c_.Abilita(L1(18), false);
    }
    // The boxes of the kind shown show their fields, those of the other kind
    // are emptied (their fields stay as they are).
    if (tipo == 0 || tipo == 1)
        for (const CampoText1& c : CampiText1())
            if (c.generatore != GeneratoreCampo::Qualsiasi)
                MostraText1(c.indice);
    abilita({L1(58), L1(59), L1(30), T1(I::MarcaGeneratore), T1(I::ModelloGeneratore), T1(I::DescrizioneGeneratore),
             QStringLiteral("Combo6"), QStringLiteral("Command1")},
            tipo == 0 || tipo == 1);
    carica_albero();
}

void LogicaImpianto::Combo6_Click()
{
    const int i = c_.Valore(QStringLiteral("Combo6"));
    if (i == 0 || i == 1) {
        if (Utente())
            P().DatiGenerali.fluido = i == 0 ? QStringLiteral("H") : QStringLiteral("N");
        // Water: boiler type and useful efficiencies; air: the combustion
        // efficiency.
        for (const QString& n : {L1(38), T1(I::RendComb)})
            c_.Abilita(n, i == 1);
        for (const QString& n : {QStringLiteral("Combo7"), L1(4), L1(17), T1(I::RendUtile100), T1(I::RendUtile30)})
            c_.Abilita(n, i == 0);
    }
    if (Utente())
        SegnaProgettoModificato(doc_);
}

// ------------------------------------------------ zones fed by the generator

int16_t LogicaImpianto::ZonaCombo9() const
{
    const int riga = c_.Valore(QStringLiteral("Combo9"));
    return riga >= 0 && riga < int(slotCombo9_.size()) ? slotCombo9_[size_t(riga)] : int16_t(0);
}

void LogicaImpianto::Combo9_Click()
{
    const int16_t z = ZonaCombo9();
    if (z <= 0)
        return;
    const ZonaTermica& zona = P().ZoneTermiche[size_t(z)];
    // Showing the zone's emitter type is no choice of the user's.
    c_.ImpostaValoreSilenzioso(QStringLiteral("Combo20"), zona.tipo_terminale);
    MostraNumero(NomeCtrl("TextTubo", 12), zona.temp_mandata, QStringLiteral("##0.0"));
    MostraNumero(NomeCtrl("TextTubo", 13), zona.temp_ritorno, QStringLiteral("##0.0"));
    MostraNumero(NomeCtrl("TextTubo", 10), zona.esponente_curva_caratteristica, QStringLiteral("##0.0000"));
    MostraNumero(NomeCtrl("TextTubo", 9), zona.potenza_termica_progetto_terminali, QStringLiteral("###,###,##0.0"));
    MostraNumero(NomeCtrl("TextTubo", 11), zona.temperatura_set_point, QStringLiteral("###,###,##0.0"));
}

void LogicaImpianto::Combo20_Click()
{
    const int16_t z = ZonaCombo9();
    if (!Utente() || z <= 0)
        return;
    SegnaProgettoModificato(doc_);
    P().ZoneTermiche[size_t(z)].tipo_terminale = int16_t(c_.Valore(QStringLiteral("Combo20")));
}

// ------------------------------------------------ building and hot water

void LogicaImpianto::RicalcolaFattoreRipresa()
{
    c_.ImpostaTesto(T1(I::FattoreRipresa), calcola_fattore_ripresa(P().DatiGenerali));
}

void LogicaImpianto::Command3_Click(int indice)
{
    if (indice == 2) {
        if (const auto testo = ApriDistribuzione(dialoghi_))
            c_.ImpostaTesto(T1(I::RendDistribuzione), *testo);
    } else if (indice == 0) {
        if (const auto testo = ApriFotovPicco(dialoghi_))
            c_.ImpostaTesto(T1(I::RinnovabiliFvKpv), *testo);
    }
}

void LogicaImpianto::Command4_Click()
{
    if (const auto testo = ApriLitriGiorno(dialoghi_))
        c_.ImpostaTesto(T1(I::VolumeAcquaCalda), *testo);
}

void LogicaImpianto::Command6_Click() { ApriAccumulatore(dialoghi_); }

void LogicaImpianto::Command8_Click()
{
    if (const auto testo = ApriLitriOra(dialoghi_))
        c_.ImpostaTesto(T1(I::LitriOraConsumoMassimoOrario), *testo);
}

// ------------------------------------------ climate data and generator

void LogicaEdificio::TrovaDatiClimatici()
{
    if (caldavia::TrovaDatiClimatici(doc_, archivio_))
        AggiornaProgetto();
}

void LogicaEdificio::PrelevaDatiClimaticiArchivio()
{
    if (caldavia::PrelevaDatiClimaticiArchivio(doc_, stato_.SelezioneDatiClimatici))
        AggiornaProgetto();
}

void LogicaEdificio::IncollaDatiClimatici()
{
    if (caldavia::IncollaDatiClimatici(doc_, stato_.AppuntiDatiClimatici))
        AggiornaProgetto();
}

void LogicaEdificio::CancellaDatiClimatici()
{
    if (caldavia::CancellaDatiClimatici(doc_))
        AggiornaProgetto();
}

void LogicaEdificio::InserisciDaticliArchivio() { caldavia::InserisciDaticliArchivio(P(), archivio_); }

void LogicaImpianto::RicercaGeneratore()
{
    if (caldavia::RicercaGeneratore(doc_, archivio_))
        AggiornaProgetto();
}

void LogicaImpianto::PrelevaGeneratoreArchivio()
{
    if (caldavia::PrelevaGeneratoreArchivio(doc_, stato_.SelezioneGeneratore, stato_.ImmagineSelezioneGeneratore))
        AggiornaProgetto();
}

void LogicaImpianto::IncollaGeneratore()
{
    if (caldavia::IncollaGeneratore(doc_, stato_.AppuntiGeneratore, stato_.ImmagineAppuntiGeneratore))
        AggiornaProgetto();
}

void LogicaImpianto::CancellaGeneratore()
{
    if (caldavia::CancellaGeneratore(doc_))
        AggiornaProgetto();
}

} // namespace caldavia
