#include "spin_button.h"
