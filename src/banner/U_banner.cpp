#include "U_banner.h"
