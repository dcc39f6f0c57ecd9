// Index lookups: each empties the working list and fills it with the books of one key,
// read from the one bucket of its index file that can hold it.
#pragma once

// The book whose ISBN (10 characters) equals isbn, from the bucket of its ninth character.
void search_isbn(const char* isbn);
// Books of a surname key; a key ending in * gathers every key it begins.
void search_surname(const char* key);
// Books of a title word and of the word with an S added (all such entries).
void search_title_word(const char* word);
// Books of a series word or the word with an S added (the first such entry).
void search_series_word(const char* word);
// Books of a 4-character subject code.
void search_subject(const char* code);
