// The test back-ends of the archive, for the window tests on every engine.
#include "archives/ServerProva.cpp"
