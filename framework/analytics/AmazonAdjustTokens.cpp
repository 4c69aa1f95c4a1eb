/*
 * Fetches the revenue token once, so later Revenue calls need no lookup.
 */
#include "framework/analytics/AmazonAdjustTokens.h"

AmazonAdjustTokens::AmazonAdjustTokens() : revenue_(ReadAdjustToken("AmazonAdjustTokens.Revenue")) {}
