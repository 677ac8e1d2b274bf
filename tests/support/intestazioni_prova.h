// The headers nearly every test source includes: the program's common ones,
// GoogleTest and Qt Test, precompiled once for each group of test programs
// (CMakeLists.txt). A test source still includes what it uses.
#pragma once

#include "intestazioni_comuni.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
