// A library that loads but exports none of the entries the saver looks up.
