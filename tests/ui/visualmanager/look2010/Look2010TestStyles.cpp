// A resource-only module: nothing runs in it.
