# Turns fattori_44_46.csv into a C++ source file holding its factors as
# constants, so that the program never reads the table at run time.
#   cmake -DCSV=fattori_44_46.csv -DOUT=FattoriOmbreggiamento44_46.cpp -P genera_fattori.cmake
# A damaged table stops the build with the line at fault: a row that does
# not parse, a value out of 0..1 or without two decimals, a cell given twice
# or a cell missing.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED CSV OR NOT DEFINED OUT)
  message(FATAL_ERROR "genera_fattori.cmake: CSV and OUT must be given")
endif()
if(NOT EXISTS "${CSV}")
  message(FATAL_ERROR "${CSV}: shading factor table not found")
endif()

function(errore riga testo)
  message(FATAL_ERROR "${CSV}:${riga}: ${testo}")
endfunction()

# The families, their angle columns (counted from 1) and the orientation
# classes, as the tables of the program number them.
set(famiglia_orizzonte 0)
set(famiglia_aggetti_orizzontali 1)
set(famiglia_aggetti_verticali 2)
set(angoli_0 "0;10;20;30;40")
set(angoli_1 "0;30;45;60")
set(angoli_2 "0;30;45;60")
set(classe_S 1)
set(classe_EO 2)
set(classe_N 3)

file(STRINGS "${CSV}" righe ENCODING UTF-8)
list(LENGTH righe n)
if(n EQUAL 0)
  message(FATAL_ERROR "${CSV}: the shading factor table is empty")
endif()
list(GET righe 0 intestazione)
if(NOT intestazione STREQUAL "famiglia,latitudine,orientamento,mese,angolo,valore")
  errore(1 "unexpected header \"${intestazione}\"")
endif()

set(celle "")
set(date 0)
math(EXPR ultima "${n} - 1")
foreach(i RANGE 1 ${ultima})
  list(GET righe ${i} testo)
  math(EXPR riga "${i} + 1")
  string(STRIP "${testo}" testo)
  if(testo STREQUAL "")
    continue()
  endif()
  if(NOT testo MATCHES "^([a-z_]+),([0-9]+),([A-Z]+),([0-9]+),([0-9]+),([0-9])\\.([0-9][0-9])$")
    errore(${riga} "cannot read \"${testo}\"")
  endif()
  set(nome "${CMAKE_MATCH_1}")
  set(lat "${CMAKE_MATCH_2}")
  set(orient "${CMAKE_MATCH_3}")
  set(mese "${CMAKE_MATCH_4}")
  set(angolo "${CMAKE_MATCH_5}")
  set(valore "${CMAKE_MATCH_6}.${CMAKE_MATCH_7}")
  if(NOT DEFINED famiglia_${nome})
    errore(${riga} "unknown family \"${nome}\"")
  endif()
  set(f ${famiglia_${nome}})
  if(NOT lat STREQUAL "44" AND NOT lat STREQUAL "46")
    errore(${riga} "latitude ${lat} is not 44 or 46")
  endif()
  if(NOT DEFINED classe_${orient})
    errore(${riga} "unknown orientation \"${orient}\"")
  endif()
  if(mese LESS 1 OR mese GREATER 12)
    errore(${riga} "month ${mese} is not 1..12")
  endif()
  list(FIND angoli_${f} "${angolo}" colonna)
  if(colonna LESS 0)
    errore(${riga} "angle ${angolo} is not a column of ${nome}")
  endif()
  math(EXPR colonna "${colonna} + 1")
  if(CMAKE_MATCH_6 GREATER 1 OR (CMAKE_MATCH_6 EQUAL 1 AND NOT CMAKE_MATCH_7 STREQUAL "00"))
    errore(${riga} "value ${valore} is not within 0..1")
  endif()
  set(chiave "${f}_${lat}_${classe_${orient}}_${mese}_${colonna}")
  if(DEFINED vista_${chiave})
    errore(${riga} "cell given twice (first on line ${vista_${chiave}})")
  endif()
  set(vista_${chiave} ${riga})
  math(EXPR date "${date} + 1")
  string(APPEND celle "    {${f}, ${lat}, ${classe_${orient}}, ${mese}, ${colonna}, ${valore}f},\n")
endforeach()

# Every cell of both latitudes must be there.
set(nomi orizzonte aggetti_orizzontali aggetti_verticali)
set(codici "" S EO N)
foreach(f 0 1 2)
  list(GET nomi ${f} nome)
  list(LENGTH angoli_${f} colonne)
  foreach(lat 44 46)
    foreach(o 1 2 3)
      foreach(mese RANGE 1 12)
        foreach(colonna RANGE 1 ${colonne})
          if(NOT DEFINED vista_${f}_${lat}_${o}_${mese}_${colonna})
            list(GET codici ${o} codice)
            math(EXPR k "${colonna} - 1")
            list(GET angoli_${f} ${k} angolo)
            message(FATAL_ERROR "${CSV}: no value for ${nome},${lat},${codice},${mese},${angolo}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endforeach()

get_filename_component(nome_csv "${CSV}" NAME)
set(testo "// Generated from data/ombreggiamento/${nome_csv} by genera_fattori.cmake: do not edit.
// Monthly partial shading factors at 44 and 46° N (UNI/TS 11300-1, as
// reproduced by Regione Lombardia's certification procedure; see the README
// beside the table).
#include \"calc/Ombreggiamento.h\"

namespace caldavia {

const FattoreTabulato FattoriOmbreggiamento44_46[] = {
${celle}};

const int NumeroFattoriOmbreggiamento44_46 = ${date};

} // namespace caldavia
")
file(WRITE "${OUT}" "${testo}")
