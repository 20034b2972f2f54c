#include "amount_field.h"
