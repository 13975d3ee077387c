// Key derivation off the page's thread: one job per worker, which the page
// ends as soon as it has the answer, so the memory Argon2id took goes back.
'use strict';

self.onmessage = async (event) => {
  const job = event.data;
  try {
    const core = await PageCore.start(job.module);
    const result = job.kind === 'hide'
      ? core.hideProtected(job.cover, job.message, job.passphrase)
      : core.revealProtected(job.text, job.passphrase);
    self.postMessage(result);
  } catch (error) {
    // Memory the browser refuses while the core starts or grows.
    const outOfMemory = error instanceof CoreMemoryError || error instanceof RangeError ||
      /memory/i.test(String(error && (error.message || error)));
    self.postMessage({ outcome: outOfMemory ? Outcome.OutOfMemory : -1, first: '', second: '' });
  }
};
