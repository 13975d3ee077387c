/* sodium_init lets every primitive of the library pick its fastest code. The
 * page compiles only those the protection uses; X25519 and Salsa20 are left
 * out, so there is nothing for them to pick. */
int _crypto_scalarmult_curve25519_pick_best_implementation(void);
int _crypto_stream_salsa20_pick_best_implementation(void);

int _crypto_scalarmult_curve25519_pick_best_implementation(void)
{
    return 0;
}

int _crypto_stream_salsa20_pick_best_implementation(void)
{
    return 0;
}
