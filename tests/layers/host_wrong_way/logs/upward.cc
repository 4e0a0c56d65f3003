// A log reader that reaches up into the report it feeds.
#include "logs/log_reader.h"
#include "report/report_data.h"
