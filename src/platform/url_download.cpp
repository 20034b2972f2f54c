#include "url_download.h"
