#include "amount_text.h"
