#include "image_picker.h"
