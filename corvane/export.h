#pragma once

// Everything used across library boundaries is exported explicitly; the rest stays hidden.
#define CORVANE_EXPORT __attribute__((visibility("default")))
