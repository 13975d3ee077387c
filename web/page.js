// The page's face: its words in French and English, its fields and buttons.
// The core (core-api.js) does the work; key derivation runs in a worker.
'use strict';

const Words = {
  fr: {
    hideTitle: 'Cacher un message',
    revealTitle: 'Révéler un message',
    cover: 'Texte de couverture',
    message: 'Message secret',
    counter: (length, capacity) => `${length} caractères saisis sur ${capacity} max.`,
    protect: 'Protéger par une phrase secrète',
    passphrase: 'Phrase secrète',
    confirmation: 'Confirmation',
    hide: 'Cacher',
    carrier: 'Texte avec message caché',
    copy: 'Copier',
    replaceQuestion: 'Le texte de couverture cache déjà un message. Le remplacer par le nouveau ?',
    replace: 'Remplacer',
    cancel: 'Annuler',
    received: 'Texte reçu',
    messagePassphrase: 'Phrase secrète du message',
    reveal: 'Révéler',
    revealedCover: 'Couverture',
    revealedMessage: 'Message',
    hidden: 'Le message est caché dans le texte ci-dessous.',
    copied: 'Texte avec message caché copié dans le presse-papier !',
    copyFailed: 'La copie a échoué : sélectionnez le texte, puis copiez-le.',
    revealed: 'Le message a été révélé.',
    askPassphrase: 'Ce message est protégé par une phrase secrète : saisissez-la, puis « Révéler ».',
    noMessage: 'Aucun message caché n\'a été trouvé.',
    looksTruncated: 'Le message semble incomplet : le texte reçu a peut-être été coupé.',
    damaged: 'Le message caché est endommagé ou incomplet.',
    wrongPassphrase: 'Phrase secrète incorrecte.',
    mismatch: 'Les deux phrases secrètes ne sont pas identiques.',
    emptyPassphrase: 'Saisissez une phrase secrète.',
    deriving: 'Calcul de la clé de la phrase secrète…',
    cancelled: 'Opération annulée.',
    keyMemory: 'La mémoire manque pour dériver la clé de la phrase secrète. Fermez d\'autres onglets ou applications, puis réessayez.',
    textMemory: 'La mémoire manque pour ce texte : essayez un texte plus court.',
    failed: 'L\'opération a échoué. Rechargez la page, puis réessayez.',
    unsupported: 'Ce navigateur ne peut pas faire fonctionner cette page (WebAssembly indisponible).',
  },
  en: {
    hideTitle: 'Hide a message',
    revealTitle: 'Reveal a message',
    cover: 'Cover text',
    message: 'Secret message',
    counter: (length, capacity) => `${length} characters typed of ${capacity} max.`,
    protect: 'Protect with a passphrase',
    passphrase: 'Passphrase',
    confirmation: 'Confirmation',
    hide: 'Hide',
    carrier: 'Text with hidden message',
    copy: 'Copy',
    replaceQuestion: 'The cover text already hides a message. Replace it with the new one?',
    replace: 'Replace',
    cancel: 'Cancel',
    received: 'Received text',
    messagePassphrase: 'Passphrase of the message',
    reveal: 'Reveal',
    revealedCover: 'Cover',
    revealedMessage: 'Message',
    hidden: 'The message is hidden in the text below.',
    copied: 'Text with hidden message copied to the clipboard!',
    copyFailed: 'Copying failed: select the text, then copy it.',
    revealed: 'The message has been revealed.',
    askPassphrase: 'This message is protected by a passphrase: type it, then “Reveal”.',
    noMessage: 'No hidden message was found.',
    looksTruncated: 'The message seems incomplete: the received text may have been cut.',
    damaged: 'The hidden message is damaged or incomplete.',
    wrongPassphrase: 'Wrong passphrase.',
    mismatch: 'The two passphrases are not the same.',
    emptyPassphrase: 'Type a passphrase.',
    deriving: 'Computing the key of the passphrase…',
    cancelled: 'Cancelled.',
    keyMemory: 'There is not enough memory to derive the key of the passphrase. Close other tabs or applications, then try again.',
    textMemory: 'There is not enough memory for this text: try a shorter one.',
    failed: 'The operation failed. Reload the page, then try again.',
    unsupported: 'This browser cannot run this page (no WebAssembly).',
  },
};

// French unless the browser puts English before French.
function chooseLanguage() {
  for (const tag of navigator.languages || [navigator.language || '']) {
    const language = String(tag).toLowerCase();
    if (language.startsWith('fr')) {
      return 'fr';
    }
    if (language.startsWith('en')) {
      return 'en';
    }
  }
  return 'fr';
}

const language = chooseLanguage();
const words = Words[language];
const byId = (id) => document.getElementById(id);

function applyWords() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-word]')) {
    element.textContent = words[element.dataset.word];
  }
}

function say(status, text, busy = false) {
  status.textContent = text;
  status.classList.toggle('busy', busy);
}

// ---- Key derivation in a worker ---------------------------------------------------

// One worker per derivation, made from the page's own scripts (no file is
// fetched) and ended with its job, so its memory is released.
class DerivationJob {
  static source = null;

  constructor(module, job, onDone) {
    if (DerivationJob.source === null) {
      DerivationJob.source = new Blob(
        [byId('core-module').textContent, byId('core-api').textContent, byId('worker-script').textContent],
        { type: 'text/javascript' });
    }
    const url = URL.createObjectURL(DerivationJob.source);
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.onDone = onDone;
    this.worker.onmessage = (event) => this.finish(event.data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      const memory = /memory/i.test(String(event.message));
      this.finish({ outcome: memory ? Outcome.OutOfMemory : -1, first: '', second: '' });
    };
    this.worker.postMessage({ module, ...job });
  }

  cancel() {
    this.end();
  }

  finish(result) {
    const onDone = this.onDone;
    this.end();
    if (onDone) {
      onDone(result);
    }
  }

  end() {
    this.onDone = null;
    this.worker.terminate();
  }
}

// ---- The page -----------------------------------------------------------------------

class Page {
  constructor(module, core) {
    this.module = module;
    this.core = core;
    this.coverLength = 0;
    this.messageLength = 0;
    this.job = null;
    // The received text whose passphrase is being asked for.
    this.protectedText = null;
    this.wire();
    this.coverChanged();
    this.messageChanged();
    for (const button of [byId('hide'), byId('reveal')]) {
      button.disabled = false;
    }
    document.documentElement.dataset.ready = 'true';
    performance.mark('ombrelis-ready');
  }

  wire() {
    byId('cover').addEventListener('input', () => this.coverChanged());
    byId('message').addEventListener('input', () => this.messageChanged());
    byId('protect').addEventListener('change', () => this.protectionChanged());
    byId('hide-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.hide();
    });
    byId('replace').addEventListener('click', () => this.answerReplace(true));
    byId('keep').addEventListener('click', () => this.answerReplace(false));
    byId('replace-question').addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        this.answerReplace(false);
      }
    });
    byId('copy').addEventListener('click', () => this.copy());
    byId('reveal-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.reveal();
    });
    byId('received').addEventListener('input', () => this.forgetProtectedText());
    byId('hide-cancel').addEventListener('click', () => this.cancelJob(byId('hide-status')));
    byId('reveal-cancel').addEventListener('click', () => this.cancelJob(byId('reveal-status')));
  }

  // ---- Composing ----

  coverChanged() {
    this.coverLength = this.measure(byId('cover').value);
    this.showCounter();
  }

  messageChanged() {
    this.messageLength = this.measure(byId('message').value);
    this.showCounter();
  }

  measure(text) {
    try {
      return this.core.length(text);
    } catch (error) {
      return text.length;
    }
  }

  protectionChanged() {
    const on = byId('protect').checked;
    byId('new-passphrase').hidden = !on;
    if (!on) {
      this.clearNewPassphrase();
    }
    this.showCounter();
  }

  showCounter() {
    const overhead = byId('protect').checked ? this.core.protectionOverhead() : 0;
    const length = this.messageLength + overhead;
    const capacity = this.core.capacity(this.coverLength);
    const counter = byId('counter');
    counter.textContent = words.counter(length, capacity);
    counter.classList.toggle('over', capacity < length);
  }

  clearNewPassphrase() {
    byId('passphrase').value = '';
    byId('confirmation').value = '';
  }

  // ---- Hiding ----

  hide() {
    if (this.job !== null) {
      return;
    }
    const status = byId('hide-status');
    say(status, '');
    try {
      if (this.core.hidesMessage(byId('cover').value)) {
        byId('replace-question').hidden = false;
        byId('replace').focus();
        return;
      }
    } catch (error) {
      this.report(status, error);
      return;
    }
    this.hideInto(byId('cover').value);
  }

  answerReplace(replace) {
    byId('replace-question').hidden = true;
    if (!replace) {
      byId('hide').focus();
      return;
    }
    const status = byId('hide-status');
    try {
      const cleaned = this.core.removeHidden(byId('cover').value);
      if (cleaned.outcome !== Outcome.Done) {
        say(status, words.textMemory);
        return;
      }
      byId('cover').value = cleaned.first;
      this.coverChanged();
    } catch (error) {
      this.report(status, error);
      return;
    }
    byId('hide').focus();
    this.hideInto(byId('cover').value);
  }

  hideInto(cover) {
    const status = byId('hide-status');
    const message = byId('message').value;
    if (!byId('protect').checked) {
      try {
        this.showCarrier(this.core.hide(cover, message), status, words.textMemory);
      } catch (error) {
        this.report(status, error);
      }
      return;
    }
    const passphrase = byId('passphrase').value;
    const confirmation = byId('confirmation').value;
    if (passphrase === '') {
      say(status, words.emptyPassphrase);
      byId('passphrase').focus();
      return;
    }
    this.clearNewPassphrase();
    if (passphrase !== confirmation) {
      say(status, words.mismatch);
      byId('passphrase').focus();
      return;
    }
    this.derive(status, { kind: 'hide', cover, message, passphrase },
      (result) => this.showCarrier(result, status, words.keyMemory));
  }

  showCarrier(result, status, memoryText) {
    if (result.outcome !== Outcome.Done) {
      say(status, this.failureText(result.outcome, memoryText));
      return;
    }
    byId('carrier').value = result.first;
    say(status, words.hidden);
  }

  async copy() {
    const status = byId('hide-status');
    const carrier = byId('carrier');
    try {
      await navigator.clipboard.writeText(carrier.value);
      say(status, words.copied);
    } catch (error) {
      carrier.select();
      say(status, document.execCommand('copy') ? words.copied : words.copyFailed);
    }
  }

  // ---- Revealing ----

  reveal() {
    if (this.job !== null) {
      return;
    }
    const status = byId('reveal-status');
    const text = byId('received').value;
    if (this.protectedText !== null && this.protectedText === text) {
      this.revealProtected(text, status);
      return;
    }
    this.forgetProtectedText();
    this.showRevealed('', '');
    let result;
    try {
      result = this.core.read(text);
    } catch (error) {
      this.report(status, error);
      return;
    }
    switch (result.outcome) {
    case Outcome.Plain:
    case Outcome.PlainLooksTruncated:
      this.showRevealed(result.first, result.second);
      say(status, result.outcome === Outcome.Plain ? words.revealed : words.looksTruncated);
      break;
    case Outcome.Protected:
      this.protectedText = text;
      byId('reveal-passphrase').hidden = false;
      say(status, words.askPassphrase);
      byId('message-passphrase').focus();
      break;
    case Outcome.NoMessage:
      say(status, words.noMessage);
      break;
    default:
      say(status, this.failureText(result.outcome));
    }
  }

  revealProtected(text, status) {
    const field = byId('message-passphrase');
    const passphrase = field.value;
    field.value = '';
    if (passphrase === '') {
      say(status, words.emptyPassphrase);
      field.focus();
      return;
    }
    this.derive(status, { kind: 'reveal', text, passphrase }, (result) => {
      switch (result.outcome) {
      case Outcome.Done:
        this.forgetProtectedText();
        this.showRevealed(result.first, result.second);
        say(status, words.revealed);
        break;
      case Outcome.WrongPassphrase:
        say(status, words.wrongPassphrase);
        field.focus();
        break;
      default:
        this.forgetProtectedText();
        say(status, this.failureText(result.outcome, words.keyMemory));
      }
    });
  }

  forgetProtectedText() {
    this.protectedText = null;
    byId('reveal-passphrase').hidden = true;
    byId('message-passphrase').value = '';
  }

  showRevealed(cover, message) {
    byId('revealed-cover').value = cover;
    byId('revealed-message').value = message;
  }

  // ---- Work in a worker ----

  derive(status, job, onDone) {
    const form = status.closest('form');
    const cancel = form.querySelector('.cancel');
    const buttons = [byId('hide'), byId('reveal')];
    const settle = () => {
      this.job = null;
      form.removeAttribute('aria-busy');
      cancel.hidden = true;
      for (const button of buttons) {
        button.disabled = false;
      }
    };
    form.setAttribute('aria-busy', 'true');
    for (const button of buttons) {
      button.disabled = true;
    }
    cancel.hidden = false;
    cancel.focus();
    say(status, words.deriving, true);
    this.job = new DerivationJob(this.module, job, (result) => {
      settle();
      say(status, '');
      onDone(result);
    });
    this.job.settle = settle;
  }

  cancelJob(status) {
    if (this.job === null) {
      return;
    }
    const settle = this.job.settle;
    this.job.cancel();
    settle();
    say(status, words.cancelled);
    status.closest('form').querySelector('button[type="submit"]').focus();
  }

  // ---- Failures ----

  failureText(outcome, memoryText = words.textMemory) {
    switch (outcome) {
    case Outcome.Damaged:
      return words.damaged;
    case Outcome.WrongPassphrase:
      return words.wrongPassphrase;
    case Outcome.OutOfMemory:
      return memoryText;
    default:
      return words.failed;
    }
  }

  report(status, error) {
    const memory = error instanceof CoreMemoryError || error instanceof RangeError;
    say(status, memory ? words.textMemory : words.failed);
  }
}

function decodeBase64(text) {
  const binary = atob(text.trim());
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

async function startPage() {
  applyWords();
  try {
    const module = await WebAssembly.compile(decodeBase64(byId('core-wasm').textContent));
    const core = await PageCore.start(module);
    window.ombrelisPage = new Page(module, core);
  } catch (error) {
    say(byId('hide-status'), words.unsupported);
  }
}

startPage();
