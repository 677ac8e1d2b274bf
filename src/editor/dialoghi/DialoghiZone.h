#pragma once
// The zone and room calculators, each on copies of the records it edits:
// "frmFattoreBu" (the temperature-reduction factor of an unheated room),
// "forzata2" (air changes), "frmCapacitaTermica" (areal heat capacity) and
// "radiatore" (the output of a radiator element).
#include "core/ProgettoModello.h"
#include "core/dialoghi/Dialogo.h"

#include <utility>
#include <vector>

namespace caldavia {

class DialogoFattoreBu : public Dialogo {
public:
    // The room's copy, its b_u as plain text and its way of calculation
    // (0 from its temperature, 1 the factor given); its temperature box
    // reports where `numeri` says.
    DialogoFattoreBu(const ContestoNumeri& numeri, const Locale_nr& locale, const QString& inizio, int16_t tipoCalcolo,
                     bool cancellabile);

    Locale_nr Locale;
    int16_t TipoCalcoloBu;

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void aggiorna();
    void leggiTemperatura();
    ContestoNumeri numeri_;
    QString corrente_;
};

// The natural-ventilation estimate: the larger of the room use's minimum
// and 2 n50 e eps, by the rows of the five lists (-1 none).
float ricambi_naturali(int c1, int c3, int c4, int c5, int c6);

class DialogoRicambi : public Dialogo {
public:
    // The zone's and the room's copies; the outer frame's caption.
    DialogoRicambi(const ZonaTermica& zona, const caldavia::Locale& locale, const QString& cornice);

    ZonaTermica Zona;
    caldavia::Locale Locale;
    float RicambiCalcolati = 0;

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void naturali();
    void meccanici();
    void opzione(int i);
};

// The table estimate of the areal heat capacity (kJ/m²K) by the four rows
// (-1 none) and the building's floors; 0 when a row it needs is missing.
float stima_capacita_termica(int intonaco, int isolamento, int pareti, int pavimentazione, int piani);

class DialogoCapacitaTermica : public Dialogo {
public:
    DialogoCapacitaTermica(const ZonaTermica& zona, int16_t numeroPiani, const QString& inizio, const QString& caption);

    ZonaTermica Zona;

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suChiusura() override;

private:
    void stima();
    void opzioni();
    int16_t piani_;
    QString inizio_;
};

class DialogoRadiatore : public Dialogo {
public:
    // The room's copy (its radiator and element output); its boxes report
    // where `numeri` says.
    DialogoRadiatore(const ContestoNumeri& numeri, const caldavia::Locale& locale);

    caldavia::Locale Locale;

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void calcola();
    ContestoNumeri numeri_;
};

} // namespace caldavia
