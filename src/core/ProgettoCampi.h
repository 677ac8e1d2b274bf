#pragma once
// Field visitors of the project model: each record type's fields listed once,
// in the record's order, with the name the project file gives each field
// (accents kept: "capacità_termica", "emissività"). The JSON dump, the blank
// checks and the project file reader and writer walk records through them
// instead of naming every field again.
//
//   Visita(record, v)        calls v(campo, field) for every field, in order;
//                            also for const records (fields then come const).
//   VisitaDatiAcquaCalda(m, v) the same over the hot-water values of a model,
//   VisitaDatiCaldaia(m, v)    over its boiler values,
//   VisitaListe(m, v)          calls v(name, list) for every list of the model,
//                            name being the record type ("ZonaTermica", ...).
//
// The visitor is any callable taking (const Campo&, T&), usually a generic
// lambda: [&](const Campo& c, auto& valore) { ... }. T is one of: QString,
// QByteArray (picture), float, double, int16_t, int32_t, bool, a record type
// (RecordModello<T>: visit it again with Visita) or a std::array of those
// (EArrayModello<T>; element i is index i, index 0 included).
// Campo::lunghezza is n for a fixed-length text(n): assign such a field only
// through TestoFisso(text, n).
#include "core/Progetto.h"
#include "core/ProgettoModello.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace caldavia {

struct Campo {
    const char* nome;  // UTF-8, as the project file spells it
    int lunghezza = 0; // n of a text(n) field, 0 for every other field
    constexpr Campo(const char* n, int l = 0) : nome(n), lunghezza(l) {}
    QString Nome() const { return QString::fromUtf8(nome); }
};

template <class T> inline constexpr bool EUnRecord = false;
template <> inline constexpr bool EUnRecord<DatiClimatici> = true;
template <> inline constexpr bool EUnRecord<TipoDatiGenerali> = true;
template <> inline constexpr bool EUnRecord<ZonaTermica> = true;
template <> inline constexpr bool EUnRecord<RegolazioneZona> = true;
template <> inline constexpr bool EUnRecord<ZonaATemperaturaCostante> = true;
template <> inline constexpr bool EUnRecord<ZonaNonRiscaldata> = true;
template <> inline constexpr bool EUnRecord<ElementoDiRadiatore> = true;
template <> inline constexpr bool EUnRecord<Locale> = true;
template <> inline constexpr bool EUnRecord<Locale_tcost> = true;
template <> inline constexpr bool EUnRecord<Locale_nr> = true;
template <> inline constexpr bool EUnRecord<StrutturaEdilizia> = true;
template <> inline constexpr bool EUnRecord<PonteTermico> = true;
template <> inline constexpr bool EUnRecord<DatiMateriale> = true;
template <> inline constexpr bool EUnRecord<Strato> = true;
template <> inline constexpr bool EUnRecord<Serramento> = true;
template <> inline constexpr bool EUnRecord<PannelloSerramento> = true;
template <> inline constexpr bool EUnRecord<StrutturaEdiliziaTipo> = true;
template <> inline constexpr bool EUnRecord<PonteTermicoTipo> = true;
template <> inline constexpr bool EUnRecord<Tubazione> = true;

// A record type of the model (const or not).
template <class T> concept RecordModello = EUnRecord<std::remove_cv_t<T>>;

template <class T> struct EArrayImpl : std::false_type {};
template <class T, std::size_t N> struct EArrayImpl<std::array<T, N>> : std::true_type {};
// A std::array field (monthly tables, layers, windows).
template <class T> concept EArrayModello = EArrayImpl<std::remove_cv_t<T>>::value;

template <class V> void Visita(DatiClimatici& r, V&& v)
{
    v(Campo{"ID"}, r.ID);
    v(Campo{"comune"}, r.comune);
    v(Campo{"provincia", 2}, r.provincia);
    v(Campo{"regione"}, r.regione);
    v(Campo{"altezza_slm"}, r.altezza_slm);
    v(Campo{"gradi_giorno"}, r.gradi_giorno);
    v(Campo{"periodo_riscaldamento"}, r.periodo_riscaldamento);
    v(Campo{"latitudine"}, r.latitudine);
    v(Campo{"longitudine"}, r.longitudine);
    v(Campo{"zona_climatica", 1}, r.zona_climatica);
    v(Campo{"velocità_del_vento"}, r.velocita_del_vento);
    v(Campo{"direzione_del_vento", 2}, r.direzione_del_vento);
    v(Campo{"zona_ventosa", 1}, r.zona_ventosa);
    v(Campo{"temperature_esterne"}, r.temperature_esterne);
    v(Campo{"irraggiamenti"}, r.irraggiamenti);
    v(Campo{"temprif"}, r.temprif);
    v(Campo{"pressioni"}, r.pressioni);
    v(Campo{"temperatura_max_estiva"}, r.temperatura_max_estiva);
    v(Campo{"ampiezza_max_estiva"}, r.ampiezza_max_estiva);
    v(Campo{"irradianza_estiva"}, r.irradianza_estiva);
    v(Campo{"UmRelEst"}, r.UmRelEst);
    v(Campo{"ProvinciaRiferimento1"}, r.ProvinciaRiferimento1);
    v(Campo{"ProvinciaRiferimento2"}, r.ProvinciaRiferimento2);
    v(Campo{"CAP"}, r.CAP);
    v(Campo{"CodiceCatasto"}, r.CodiceCatasto);
    v(Campo{"Istat"}, r.Istat);
    v(Campo{"ZonaGeografica"}, r.ZonaGeografica);
    v(Campo{"Popolazione"}, r.Popolazione);
    v(Campo{"Capoluogo"}, r.Capoluogo);
    v(Campo{"immagine"}, r.immagine);
    v(Campo{"immagineRegione"}, r.immagineRegione);
    v(Campo{"immagineProvincia"}, r.immagineProvincia);
}

template <class V> void Visita(TipoDatiGenerali& r, V&& v)
{
    v(Campo{"progetto"}, r.progetto);
    v(Campo{"ubicazione"}, r.ubicazione);
    v(Campo{"committente"}, r.committente);
    v(Campo{"committente_indirizzo"}, r.committente_indirizzo);
    v(Campo{"committente_telefono"}, r.committente_telefono);
    v(Campo{"committente_email"}, r.committente_email);
    v(Campo{"progettista"}, r.progettista);
    v(Campo{"direttore"}, r.direttore);
    v(Campo{"ambito"}, r.ambito);
    v(Campo{"metodo_pt"}, r.metodo_pt);
    v(Campo{"codice_località"}, r.codice_localita);
    v(Campo{"edificio"}, r.edificio);
    v(Campo{"descrizione_generatore"}, r.descrizione_generatore);
    v(Campo{"marca_generatore"}, r.marca_generatore);
    v(Campo{"modello_generatore"}, r.modello_generatore);
    v(Campo{"volume"}, r.volume);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"categoria"}, r.categoria);
    v(Campo{"numero_piani"}, r.numero_piani);
    v(Campo{"tipo_tubi"}, r.tipo_tubi);
    v(Campo{"tipo_tubi_inst"}, r.tipo_tubi_inst);
    v(Campo{"D1"}, r.D1);
    v(Campo{"spes_isol"}, r.spes_isol);
    v(Campo{"p"}, r.p);
    v(Campo{"E"}, r.E);
    v(Campo{"L"}, r.L);
    v(Campo{"lambda_isol"}, r.lambda_isol);
    v(Campo{"deltatetafa"}, r.deltatetafa);
    v(Campo{"tipog", 1}, r.tipog);
    v(Campo{"nuovo", 1}, r.nuovo);
    v(Campo{"fluido", 1}, r.fluido);
    v(Campo{"tipo_pompa", 1}, r.tipo_pompa);
    v(Campo{"potenza_utile"}, r.potenza_utile);
    v(Campo{"potenza_ausiliari"}, r.potenza_ausiliari);
    v(Campo{"potenza_focolare"}, r.potenza_focolare);
    v(Campo{"etatu"}, r.etatu);
    v(Campo{"area_pavi"}, r.area_pavi);
    v(Campo{"resa"}, r.resa);
    v(Campo{"COP"}, r.COP);
    v(Campo{"DatiClimatici"}, r.DatiClimatici);
    v(Campo{"categoria2"}, r.categoria2);
    v(Campo{"deltateta"}, r.deltateta);
    v(Campo{"pf"}, r.pf);
    v(Campo{"pd"}, r.pd);
    v(Campo{"pfbs"}, r.pfbs);
    v(Campo{"ta"}, r.ta);
    v(Campo{"PerditeCamino"}, r.PerditeCamino);
    v(Campo{"PerditeAmbiente"}, r.PerditeAmbiente);
    v(Campo{"immagine"}, r.immagine);
    v(Campo{"combustibile"}, r.combustibile);
    v(Campo{"acqua_calda"}, r.acqua_calda);
    v(Campo{"TipoCombustibile"}, r.TipoCombustibile);
    v(Campo{"PCI"}, r.PCI);
    v(Campo{"PCS"}, r.PCS);
    v(Campo{"etatu_depliant"}, r.etatu_depliant);
    v(Campo{"tipo_calcolo_etatu"}, r.tipo_calcolo_etatu);
    v(Campo{"etad_11300_2"}, r.etad_11300_2);
    v(Campo{"tipo_calcolo_etad"}, r.tipo_calcolo_etad);
    v(Campo{"tipo_calcolo_rendimento_generazione"}, r.tipo_calcolo_rendimento_generazione);
    v(Campo{"rend_generazione"}, r.rend_generazione);
    v(Campo{"rend_generazione_tipo_generatore"}, r.rend_generazione_tipo_generatore);
    v(Campo{"rend_generazione_F1"}, r.rend_generazione_F1);
    v(Campo{"rend_generazione_F2"}, r.rend_generazione_F2);
    v(Campo{"rend_generazione_F3"}, r.rend_generazione_F3);
    v(Campo{"rend_generazione_F4"}, r.rend_generazione_F4);
    v(Campo{"rend_generazione_F5"}, r.rend_generazione_F5);
    v(Campo{"rend_generazione_F6"}, r.rend_generazione_F6);
    v(Campo{"rend_generazione_F7"}, r.rend_generazione_F7);
    v(Campo{"numero_tubazioni"}, r.numero_tubazioni);
    v(Campo{"rend_distr_11300_2_prosp_21_1"}, r.rend_distr_11300_2_prosp_21_1);
    v(Campo{"rend_distr_11300_2_prosp_21_2"}, r.rend_distr_11300_2_prosp_21_2);
    v(Campo{"rend_distr_11300_2_prosp_21_3"}, r.rend_distr_11300_2_prosp_21_3);
    v(Campo{"rend_distr_11300_2_prosp_21_4"}, r.rend_distr_11300_2_prosp_21_4);
    v(Campo{"prestazione_energetica_raggiungibile"}, r.prestazione_energetica_raggiungibile);
    v(Campo{"potenza_elettrica_distribuzione"}, r.potenza_elettrica_distribuzione);
    v(Campo{"tipo_pompa_elettrica_distribuzione"}, r.tipo_pompa_elettrica_distribuzione);
    v(Campo{"ubicazione_serbatoio_accumulo"}, r.ubicazione_serbatoio_accumulo);
    v(Campo{"tipo_bruciatore"}, r.tipo_bruciatore);
    v(Campo{"ubicazione_generatore"}, r.ubicazione_generatore);
    v(Campo{"potenza_aux_ele_pieno_carico"}, r.potenza_aux_ele_pieno_carico);
    v(Campo{"potenza_aux_ele_carico_intermedio"}, r.potenza_aux_ele_carico_intermedio);
    v(Campo{"potenza_aux_ele_carico_nullo"}, r.potenza_aux_ele_carico_nullo);
    v(Campo{"categorizzazione"}, r.categorizzazione);
    v(Campo{"tipo_pareti"}, r.tipo_pareti);
    v(Campo{"tipo_mantello"}, r.tipo_mantello);
    v(Campo{"tipo_circolazione"}, r.tipo_circolazione);
    v(Campo{"tipo_scarico"}, r.tipo_scarico);
    v(Campo{"tempo_attivazione"}, r.tempo_attivazione);
    v(Campo{"tempo_attesa_bruciatore"}, r.tempo_attesa_bruciatore);
    v(Campo{"modo_intermittente"}, r.modo_intermittente);
    v(Campo{"massa_effettiva"}, r.massa_effettiva);
    v(Campo{"inattivita_notturna"}, r.inattivita_notturna);
    v(Campo{"periodo_ripresa"}, r.periodo_ripresa);
    v(Campo{"calo_temperatura"}, r.calo_temperatura);
    v(Campo{"fattore_ripresa"}, r.fattore_ripresa);
    v(Campo{"regione_certificazione"}, r.regione_certificazione);
    v(Campo{"sicilia_ripartizione"}, r.sicilia_ripartizione);
    v(Campo{"sicilia_descrizione"}, r.sicilia_descrizione);
    v(Campo{"sicilia_area_pavi"}, r.sicilia_area_pavi);
    v(Campo{"sicilia_volume"}, r.sicilia_volume);
    v(Campo{"sicilia_millesimi_risc"}, r.sicilia_millesimi_risc);
    v(Campo{"sicilia_millesimi_acs"}, r.sicilia_millesimi_acs);
    v(Campo{"immobile_indirizzo"}, r.immobile_indirizzo);
    v(Campo{"immobile_civico"}, r.immobile_civico);
    v(Campo{"immobile_interno"}, r.immobile_interno);
    v(Campo{"immobile_codice_catastale"}, r.immobile_codice_catastale);
    v(Campo{"immobile_comune_catasto"}, r.immobile_comune_catasto);
    v(Campo{"immobile_foglio"}, r.immobile_foglio);
    v(Campo{"immobile_particella"}, r.immobile_particella);
    v(Campo{"immobile_sub"}, r.immobile_sub);
    v(Campo{"rinnovabili_inclinazione"}, r.rinnovabili_inclinazione);
    v(Campo{"rinnovabili_azimut"}, r.rinnovabili_azimut);
    v(Campo{"rinnovabili_tipo_superficie"}, r.rinnovabili_tipo_superficie);
    v(Campo{"rinnovabili_fv_inclinazione"}, r.rinnovabili_fv_inclinazione);
    v(Campo{"rinnovabili_fv_azimut"}, r.rinnovabili_fv_azimut);
    v(Campo{"rinnovabili_fv_tipo_superficie"}, r.rinnovabili_fv_tipo_superficie);
    v(Campo{"rinnovabili_fv_Kpv"}, r.rinnovabili_fv_Kpv);
    v(Campo{"rinnovabili_fv_Kpv_scelta"}, r.rinnovabili_fv_Kpv_scelta);
    v(Campo{"rinnovabili_fv_tipo_ventilazione"}, r.rinnovabili_fv_tipo_ventilazione);
    v(Campo{"rinnovabili_fv_sup_tot"}, r.rinnovabili_fv_sup_tot);
    v(Campo{"rinnovabili_solare_termico"}, r.rinnovabili_solare_termico);
    v(Campo{"rinnovabili_fotovoltaico"}, r.rinnovabili_fotovoltaico);
    v(Campo{"rinnovabili_st_inclinazione"}, r.rinnovabili_st_inclinazione);
    v(Campo{"rinnovabili_st_azimut"}, r.rinnovabili_st_azimut);
    v(Campo{"rinnovabili_st_tipo_sistema"}, r.rinnovabili_st_tipo_sistema);
    v(Campo{"rinnovabili_st_tipo_collettore"}, r.rinnovabili_st_tipo_collettore);
    v(Campo{"rinnovabili_st_sup_tot"}, r.rinnovabili_st_sup_tot);
    v(Campo{"rinnovabili_st_V_nom"}, r.rinnovabili_st_V_nom);
    v(Campo{"rinnovabili_st_f_aux"}, r.rinnovabili_st_f_aux);
    v(Campo{"rinnovabili_st_tipo_superficie"}, r.rinnovabili_st_tipo_superficie);
    v(Campo{"rinnovabili_st_temp_accumulo"}, r.rinnovabili_st_temp_accumulo);
    v(Campo{"rinnovabili_st_temp_accumulo_locali"}, r.rinnovabili_st_temp_accumulo_locali);
    v(Campo{"rinnovabili_st_coeff_accumulo"}, r.rinnovabili_st_coeff_accumulo);
}

template <class V> void Visita(ZonaTermica& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"tipo_erogazione"}, r.tipo_erogazione);
    v(Campo{"occ"}, r.occ);
    v(Campo{"appele"}, r.appele);
    v(Campo{"appill"}, r.appill);
    v(Campo{"cuci"}, r.cuci);
    v(Campo{"totapp"}, r.totapp);
    v(Campo{"capacità_termica"}, r.capacita_termica);
    v(Campo{"nf"}, r.nf);
    v(Campo{"no"}, r.no);
    v(Campo{"nx"}, r.nx);
    v(Campo{"tac"}, r.tac);
    v(Campo{"etav"}, r.etav);
    v(Campo{"tipo_ventilazione"}, r.tipo_ventilazione);
    v(Campo{"tipof", 1}, r.tipof);
    v(Campo{"nag"}, r.nag);
    v(Campo{"ndg"}, r.ndg);
    v(Campo{"tla"}, r.tla);
    v(Campo{"etae"}, r.etae);
    v(Campo{"etac"}, r.etac);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"Note"}, r.Note);
    v(Campo{"tipo_terminale_erogazione"}, r.tipo_terminale_erogazione);
    v(Campo{"tipo_parete"}, r.tipo_parete);
    v(Campo{"temp_mandata_min_65"}, r.temp_mandata_min_65);
    v(Campo{"tipo_altezza_interna"}, r.tipo_altezza_interna);
    v(Campo{"volume_lordo"}, r.volume_lordo);
    v(Campo{"superfice_utile"}, r.superfice_utile);
    v(Campo{"rendimento_emissione"}, r.rendimento_emissione);
    v(Campo{"tipo_rendimento_emissione"}, r.tipo_rendimento_emissione);
    v(Campo{"tipo_capacita_termica"}, r.tipo_capacita_termica);
    v(Campo{"tipo_intonaco"}, r.tipo_intonaco);
    v(Campo{"tipo_isolamento"}, r.tipo_isolamento);
    v(Campo{"tipo_pareti_esterne"}, r.tipo_pareti_esterne);
    v(Campo{"tipo_pavimentazione"}, r.tipo_pavimentazione);
    v(Campo{"tipo_terminale"}, r.tipo_terminale);
    v(Campo{"temp_mandata"}, r.temp_mandata);
    v(Campo{"temp_ritorno"}, r.temp_ritorno);
    v(Campo{"potenza_termica_progetto_terminali"}, r.potenza_termica_progetto_terminali);
    v(Campo{"esponente_curva_caratteristica"}, r.esponente_curva_caratteristica);
    v(Campo{"temperatura_set_point"}, r.temperatura_set_point);
}

template <class V> void Visita(RegolazioneZona& r, V&& v)
{
    v(Campo{"MassaTermicaIntonaco"}, r.MassaTermicaIntonaco);
    v(Campo{"MassaTermicaIsolamento"}, r.MassaTermicaIsolamento);
    v(Campo{"MassaTermicaPareti"}, r.MassaTermicaPareti);
    v(Campo{"MassaTermicaPavimentazione"}, r.MassaTermicaPavimentazione);
    v(Campo{"CapacitaTermica"}, r.CapacitaTermica);
    v(Campo{"Emissione"}, r.Emissione);
    v(Campo{"RegolazioneSistema"}, r.RegolazioneSistema);
    v(Campo{"RegolazioneTipologia"}, r.RegolazioneTipologia);
    v(Campo{"RegolazioneOttimizzatore"}, r.RegolazioneOttimizzatore);
    v(Campo{"VentilazioneTipoEdificio"}, r.VentilazioneTipoEdificio);
    v(Campo{"VentilazioneFacciate"}, r.VentilazioneFacciate);
    v(Campo{"VentilazionePermeabilità"}, r.VentilazionePermeabilita);
    v(Campo{"VentilazioneClasse"}, r.VentilazioneClasse);
    v(Campo{"RegolazioneTipo11300"}, r.RegolazioneTipo11300);
    v(Campo{"RegolazioneCaratteristiche11300"}, r.RegolazioneCaratteristiche11300);
    v(Campo{"RegolazioneTipoTerminale11300"}, r.RegolazioneTipoTerminale11300);
}

template <class V> void Visita(ZonaATemperaturaCostante& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"numero_ricambi_aria_zt"}, r.numero_ricambi_aria_zt);
    v(Campo{"zona_termica"}, r.zona_termica);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"Note"}, r.Note);
}

template <class V> void Visita(ZonaNonRiscaldata& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"numero_ricambi_aria_zt"}, r.numero_ricambi_aria_zt);
    v(Campo{"zona_termica"}, r.zona_termica);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"Note"}, r.Note);
    v(Campo{"tipo_calcolo"}, r.tipo_calcolo);
    v(Campo{"Btrx"}, r.Btrx);
}

template <class V> void Visita(ElementoDiRadiatore& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"potenza_nominale"}, r.potenza_nominale);
    v(Campo{"espn"}, r.espn);
    v(Campo{"deltat"}, r.deltat);
    v(Campo{"contenuto_acqua"}, r.contenuto_acqua);
    v(Campo{"rendimento_emissione"}, r.rendimento_emissione);
}

template <class V> void Visita(Locale& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"tipo"}, r.tipo);
    v(Campo{"volume"}, r.volume);
    v(Campo{"ricambi_aria"}, r.ricambi_aria);
    v(Campo{"ricambi_aria_loc"}, r.ricambi_aria_loc);
    v(Campo{"nf"}, r.nf);
    v(Campo{"no"}, r.no);
    v(Campo{"nx"}, r.nx);
    v(Campo{"tac"}, r.tac);
    v(Campo{"etav"}, r.etav);
    v(Campo{"tipo_ventilazione"}, r.tipo_ventilazione);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"zona"}, r.zona);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"potenza_elemento"}, r.potenza_elemento);
    v(Campo{"ElementoDiRadiatore"}, r.ElementoDiRadiatore);
    v(Campo{"incremento"}, r.incremento);
    v(Campo{"numero_locali_identici"}, r.numero_locali_identici);
    v(Campo{"vent_nat_c1"}, r.vent_nat_c1);
    v(Campo{"vent_nat_c3"}, r.vent_nat_c3);
    v(Campo{"vent_nat_c4"}, r.vent_nat_c4);
    v(Campo{"vent_nat_c5"}, r.vent_nat_c5);
    v(Campo{"vent_nat_c6"}, r.vent_nat_c6);
    v(Campo{"area_pavimento"}, r.area_pavimento);
    v(Campo{"numeroEntPianta"}, r.numeroEntPianta);
}

template <class V> void Visita(Locale_tcost& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"note"}, r.note);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"zona"}, r.zona);
}

template <class V> void Visita(Locale_nr& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"note"}, r.note);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"bu"}, r.bu);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"tipo_calcolo"}, r.tipo_calcolo);
    v(Campo{"zona"}, r.zona);
}

template <class V> void Visita(StrutturaEdilizia& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"zona_termica"}, r.zona_termica);
    v(Campo{"locale"}, r.locale);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"struttura_tipo"}, r.struttura_tipo);
    v(Campo{"trasmittanza_totale"}, r.trasmittanza_totale);
    v(Campo{"esposizione", 2}, r.esposizione);
    v(Campo{"adiacenza"}, r.adiacenza);
    v(Campo{"areaeq"}, r.areaeq);
    v(Campo{"colore"}, r.colore);
    v(Campo{"Fer"}, r.Fer);
    v(Campo{"Ft"}, r.Ft);
    v(Campo{"g"}, r.g);
    v(Campo{"Fc"}, r.Fc);
    v(Campo{"angolo"}, r.angolo);
    v(Campo{"dsub"}, r.dsub);
    v(Campo{"csub"}, r.csub);
    v(Campo{"bsuh"}, r.bsuh);
    v(Campo{"asuh"}, r.asuh);
    v(Campo{"angoloOrizz"}, r.angoloOrizz);
    v(Campo{"angoloVert"}, r.angoloVert);
    v(Campo{"tipo_terreno"}, r.tipo_terreno);
    v(Campo{"localizzazione"}, r.localizzazione);
    v(Campo{"tipo_isolamento"}, r.tipo_isolamento);
    v(Campo{"collocazione"}, r.collocazione);
    v(Campo{"p"}, r.p);
    v(Campo{"lambda_ter"}, r.lambda_ter);
    v(Campo{"w"}, r.w);
    v(Campo{"D"}, r.D);
    v(Campo{"dis"}, r.dis);
    v(Campo{"lambda_is"}, r.lambda_is);
    v(Campo{"z"}, r.z);
    v(Campo{"Uw"}, r.Uw);
    v(Campo{"epsilon"}, r.epsilon);
    v(Campo{"trasm_pavi"}, r.trasm_pavi);
    v(Campo{"fv"}, r.fv);
    v(Campo{"inclinata"}, r.inclinata);
    v(Campo{"trascurabile"}, r.trascurabile);
    v(Campo{"tipovetro"}, r.tipovetro);
    v(Campo{"tipomuro"}, r.tipomuro);
    v(Campo{"handleDXF"}, r.handleDXF);
    v(Campo{"tipoAreaequivalente"}, r.tipoAreaequivalente);
    v(Campo{"NumeroEntita"}, r.NumeroEntita);
    v(Campo{"Fpt"}, r.Fpt);
    v(Campo{"Note"}, r.Note);
    v(Campo{"terreno_metodo_calcolo"}, r.terreno_metodo_calcolo);
    v(Campo{"terreno_ambiente_confinante"}, r.terreno_ambiente_confinante);
    v(Campo{"aree_equivalenti_Mese"}, r.aree_equivalenti_Mese);
    v(Campo{"Rf"}, r.Rf);
    v(Campo{"Rsi"}, r.Rsi);
    v(Campo{"Rse"}, r.Rse);
    v(Campo{"Rn"}, r.Rn);
    v(Campo{"dn"}, r.dn);
    v(Campo{"H"}, r.H);
    v(Campo{"Eps"}, r.Eps);
    v(Campo{"Rg"}, r.Rg);
    v(Campo{"Uf"}, r.Uf);
    v(Campo{"capacita_areica_interna"}, r.capacita_areica_interna);
    v(Campo{"capacita_areica_esterna"}, r.capacita_areica_esterna);
    v(Campo{"falda"}, r.falda);
}

template <class V> void Visita(PonteTermico& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"lunghezza"}, r.lunghezza);
    v(Campo{"trasmittanza"}, r.trasmittanza);
    v(Campo{"struttura_edilizia"}, r.struttura_edilizia);
    v(Campo{"ponte_tipo"}, r.ponte_tipo);
    v(Campo{"locale"}, r.locale);
    v(Campo{"Note"}, r.Note);
}

template <class V> void Visita(DatiMateriale& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"descrizione", 100}, r.descrizione);
    v(Campo{"tipologia", 25}, r.tipologia);
    v(Campo{"densità"}, r.densita);
    v(Campo{"permeabilità1"}, r.permeabilita1);
    v(Campo{"permeabilità2"}, r.permeabilita2);
    v(Campo{"conducibilità"}, r.conducibilita);
    v(Campo{"capacità_termica"}, r.capacita_termica);
    v(Campo{"resistenza_vapore"}, r.resistenza_vapore);
    v(Campo{"maggiorazione"}, r.maggiorazione);
    v(Campo{"conduttanza"}, r.conduttanza);
}

template <class V> void Visita(Strato& r, V&& v)
{
    v(Campo{"spessore"}, r.spessore);
    v(Campo{"DatiMateriale"}, r.DatiMateriale);
    v(Campo{"pattern"}, r.pattern);
    v(Campo{"calcola_massa_superficiale"}, r.calcola_massa_superficiale);
    v(Campo{"posizione"}, r.posizione);
    v(Campo{"customPattern"}, r.customPattern);
}

template <class V> void Visita(Serramento& r, V&& v)
{
    v(Campo{"area_vetro"}, r.area_vetro);
    v(Campo{"spessore_vetro"}, r.spessore_vetro);
    v(Campo{"trasm_vetro"}, r.trasm_vetro);
    v(Campo{"area_telaio"}, r.area_telaio);
    v(Campo{"spessore_telaio"}, r.spessore_telaio);
    v(Campo{"trasm_telaio"}, r.trasm_telaio);
    v(Campo{"res_inter"}, r.res_inter);
    v(Campo{"n_vetri"}, r.n_vetri);
    v(Campo{"perimetro_vetro"}, r.perimetro_vetro);
    v(Campo{"trasm_lineica"}, r.trasm_lineica);
    v(Campo{"trasmittanza_vetrata"}, r.trasmittanza_vetrata);
    v(Campo{"tipo_telaio"}, r.tipo_telaio);
    v(Campo{"tipo_vetrata"}, r.tipo_vetrata);
    v(Campo{"tipo_emiss"}, r.tipo_emiss);
    v(Campo{"tipo_dimensioni"}, r.tipo_dimensioni);
    v(Campo{"tipo_gas"}, r.tipo_gas);
}

template <class V> void Visita(PannelloSerramento& r, V&& v)
{
    v(Campo{"area_pannello"}, r.area_pannello);
    v(Campo{"trasm_pannello"}, r.trasm_pannello);
    v(Campo{"perimetro_pannello"}, r.perimetro_pannello);
    v(Campo{"trasm_lineica_pannello"}, r.trasm_lineica_pannello);
}

template <class V> void Visita(StrutturaEdiliziaTipo& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"categoria"}, r.categoria);
    v(Campo{"Strati"}, r.Strati);
    v(Campo{"adduttanza_interna"}, r.adduttanza_interna);
    v(Campo{"adduttanza_esterna"}, r.adduttanza_esterna);
    v(Campo{"trasmittanza"}, r.trasmittanza);
    v(Campo{"resistenza_termica"}, r.resistenza_termica);
    v(Campo{"spessore_totale"}, r.spessore_totale);
    v(Campo{"tipos", 1}, r.tipos);
    v(Campo{"emissività"}, r.emissivita);
    v(Campo{"Serramenti"}, r.Serramenti);
    v(Campo{"nserr"}, r.nserr);
    v(Campo{"resistenza_interspazio"}, r.resistenza_interspazio);
    v(Campo{"resistenza_tapparella"}, r.resistenza_tapparella);
    v(Campo{"massa_frontale"}, r.massa_frontale);
    v(Campo{"PannelliSerramento"}, r.PannelliSerramento);
    v(Campo{"resistenza_termica_sup_interna"}, r.resistenza_termica_sup_interna);
    v(Campo{"resistenza_termica_sup_esterna"}, r.resistenza_termica_sup_esterna);
}

template <class V> void Visita(PonteTermicoTipo& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"tipologia"}, r.tipologia);
    v(Campo{"R_parete1"}, r.R_parete1);
    v(Campo{"R_parete2"}, r.R_parete2);
    v(Campo{"s1"}, r.s1);
    v(Campo{"s2"}, r.s2);
    v(Campo{"l1"}, r.l1);
    v(Campo{"l2"}, r.l2);
    v(Campo{"trasm_lin"}, r.trasm_lin);
    v(Campo{"A"}, r.A);
    v(Campo{"cond_met"}, r.cond_met);
    v(Campo{"spes_met"}, r.spes_met);
}

template <class V> void Visita(Tubazione& r, V&& v)
{
    v(Campo{"in_uso", 1}, r.in_uso);
    v(Campo{"lunghezza"}, r.lunghezza);
    v(Campo{"trasmittanza_lineica"}, r.trasmittanza_lineica);
    v(Campo{"trasmittanza_lineica_tipo"}, r.trasmittanza_lineica_tipo);
    v(Campo{"trasmittanza_lineica_di"}, r.trasmittanza_lineica_di);
    v(Campo{"trasmittanza_lineica_deltatetafa"}, r.trasmittanza_lineica_deltatetafa);
    v(Campo{"trasmittanza_lineica_spes1"}, r.trasmittanza_lineica_spes1);
    v(Campo{"trasmittanza_lineica_lambda1"}, r.trasmittanza_lineica_lambda1);
    v(Campo{"trasmittanza_lineica_spes2"}, r.trasmittanza_lineica_spes2);
    v(Campo{"trasmittanza_lineica_lambda2"}, r.trasmittanza_lineica_lambda2);
    v(Campo{"trasmittanza_lineica_spes3"}, r.trasmittanza_lineica_spes3);
    v(Campo{"trasmittanza_lineica_lambda3"}, r.trasmittanza_lineica_lambda3);
    v(Campo{"trasmittanza_lineica_lambdaG"}, r.trasmittanza_lineica_lambdaG);
    v(Campo{"trasmittanza_lineica_z"}, r.trasmittanza_lineica_z);
    v(Campo{"trasmittanza_lineica_E"}, r.trasmittanza_lineica_E);
    v(Campo{"temp_ambiente_tipo"}, r.temp_ambiente_tipo);
    v(Campo{"locale_non_riscaldato_tipo"}, r.locale_non_riscaldato_tipo);
    v(Campo{"temp_fluido_tipo"}, r.temp_fluido_tipo);
    v(Campo{"temp_fluido_temperatura_mandata"}, r.temp_fluido_temperatura_mandata);
    v(Campo{"temp_fluido_temperatura_ritorno"}, r.temp_fluido_temperatura_ritorno);
    v(Campo{"temp_fluido_temperatura_setpoint"}, r.temp_fluido_temperatura_setpoint);
    v(Campo{"temp_fluido_esponente_curva_caratteristica"}, r.temp_fluido_esponente_curva_caratteristica);
    v(Campo{"temp_fluido_potenza_nominale_terminali"}, r.temp_fluido_potenza_nominale_terminali);
    v(Campo{"temp_fluido_costante_B"}, r.temp_fluido_costante_B);
    v(Campo{"temp_fluido_differenza_temperatura_progetto"}, r.temp_fluido_differenza_temperatura_progetto);
    v(Campo{"temp_fluido_tipo_regolazione"}, r.temp_fluido_tipo_regolazione);
}

template <class M, class V> void VisitaDatiAcquaCalda(M& m, V&& v)
{
    v(Campo{"Progetto_TempRete"}, m.Progetto_TempRete);
    v(Campo{"Progetto_TempErog"}, m.Progetto_TempErog);
    v(Campo{"Progetto_Portata"}, m.Progetto_Portata);
    v(Campo{"Progetto_Giornaliero"}, m.Progetto_Giornaliero);
    v(Campo{"Volume_acqua_calda"}, m.Volume_acqua_calda);
    v(Campo{"Volume_acqua_calda_giorni_anno"}, m.Volume_acqua_calda_giorni_anno);
    v(Campo{"Percentuale_acs_rinnovabile"}, m.Percentuale_acs_rinnovabile);
    v(Campo{"litriOra_numero_allogi"}, m.litriOra_numero_allogi);
    v(Campo{"litriOra_numero_vani"}, m.litriOra_numero_vani);
    v(Campo{"litriOra_quantità"}, m.litriOra_quantita);
    v(Campo{"litriOra_numero_persone"}, m.litriOra_numero_persone);
    v(Campo{"litriOra_consumo_massimo_orario"}, m.litriOra_consumo_massimo_orario);
    v(Campo{"litriOra_tipologia_prevalente"}, m.litriOra_tipologia_prevalente);
    v(Campo{"litriOra_tenore_vita"}, m.litriOra_tenore_vita);
    v(Campo{"litriOra_Tf"}, m.litriOra_Tf);
    v(Campo{"litriOra_Tm"}, m.litriOra_Tm);
    v(Campo{"litriOra_Tc"}, m.litriOra_Tc);
    v(Campo{"litriOra_dp"}, m.litriOra_dp);
    v(Campo{"litriOra_Pr"}, m.litriOra_Pr);
    v(Campo{"Volume_acqua_calda_tipo_edificio"}, m.Volume_acqua_calda_tipo_edificio);
    v(Campo{"Volume_acqua_calda_sup_lorda"}, m.Volume_acqua_calda_sup_lorda);
    v(Campo{"Volume_acqua_calda_bagni"}, m.Volume_acqua_calda_bagni);
    v(Campo{"Volume_acqua_calda_tipo_edificio_diverso"}, m.Volume_acqua_calda_tipo_edificio_diverso);
    v(Campo{"Volume_acqua_calda_presenze"}, m.Volume_acqua_calda_presenze);
    v(Campo{"acqua_calda_tipo_sistema"}, m.acqua_calda_tipo_sistema);
    v(Campo{"acqua_calda_tipo_apparecchio"}, m.acqua_calda_tipo_apparecchio);
    v(Campo{"acqua_calda_accumulo"}, m.acqua_calda_accumulo);
    v(Campo{"acqua_calda_accumulo_S"}, m.acqua_calda_accumulo_S);
    v(Campo{"acqua_calda_accumulo_d"}, m.acqua_calda_accumulo_d);
    v(Campo{"acqua_calda_accumulo_lambda"}, m.acqua_calda_accumulo_lambda);
    v(Campo{"acqua_calda_accumulo_theta_s"}, m.acqua_calda_accumulo_theta_s);
    v(Campo{"acqua_calda_accumulo_theta_a"}, m.acqua_calda_accumulo_theta_a);
}

template <class M, class V> void VisitaDatiCaldaia(M& m, V&& v)
{
    v(Campo{"TestNom"}, m.TestNom);
    v(Campo{"RendUtile100"}, m.RendUtile100);
    v(Campo{"RendUtile30"}, m.RendUtile30);
    v(Campo{"RendComb"}, m.RendComb);
    v(Campo{"Condensazione_c_max"}, m.Condensazione_c_max);
    v(Campo{"Condensazione_c30"}, m.Condensazione_c30);
    v(Campo{"Condensazione_c50"}, m.Condensazione_c50);
    v(Campo{"Condensazione_temp_ritorno"}, m.Condensazione_temp_ritorno);
    v(Campo{"TipoCaldaia"}, m.TipoCaldaia);
}

// Const records: the same walk, the fields passed const.
template <RecordModello R, class V> void Visita(const R& r, V&& v)
{
    Visita(const_cast<R&>(r), [&v](const Campo& c, auto& x) { v(c, std::as_const(x)); });
}

template <class M, class V> void VisitaListe(M& m, V&& v)
{
    v("ZonaTermica", m.ZoneTermiche);
    v("RegolazioneZona", m.RegolazioniZone);
    v("ZonaATemperaturaCostante", m.ZoneATemperaturaCostante);
    v("ZonaNonRiscaldata", m.ZoneNonRiscaldate);
    v("Locale", m.Locali);
    v("Locale_tcost", m.Locali_tcost);
    v("Locale_nr", m.Locali_nr);
    v("StrutturaEdilizia", m.StruttureDisperdenti);
    v("PonteTermico", m.PontiTermiciDisperdenti);
    v("StrutturaEdiliziaTipo", m.StruttureEdilizieTipo);
    v("PonteTermicoTipo", m.PontiTermiciTipo);
    v("Tubazione", m.elementi_rete);
}

// Every slot 1..last of a list back to the emptied record (every field zero
// or empty, the flag neither "S" nor "N"); slot 0 is left alone.
template <class T, std::size_t N> void SvuotaLista(std::array<T, N>& lista)
{
    for (std::size_t i = 1; i < N; ++i)
        lista[i] = T{};
}

} // namespace caldavia
