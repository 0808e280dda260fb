#pragma once
// The diagnostic trace: fixed texts for the developer, written to standard error. The user
// sees nothing of it.

// Writes text as it is (callers end their texts with a line feed). Null writes nothing.
void TRACE(const char* text);
