#include "platform/Product.h"
