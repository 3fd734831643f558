// Keeps the shared library non-empty while it is young.
