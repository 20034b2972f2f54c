#include "U_Data.h"
