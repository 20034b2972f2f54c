#include "F_Main.h"
