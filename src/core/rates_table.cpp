#include "rates_table.h"
