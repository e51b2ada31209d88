<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutPanel</name>
    <message>
        <source>by %1</source>
        <extracomment>Before the maker&apos;s name, a link to the program&apos;s home page.</extracomment>
        <translation>par %1</translation>
    </message>
    <message>
        <source>Reads the recording date and time of DV videos, shows them over the picture, cuts the videos into scenes and converts them.</source>
        <translation>Lit la date et l&apos;heure d&apos;enregistrement des vidéos DV, les affiche sur l&apos;image, découpe les vidéos en scènes et les convertit.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Libraries used</source>
        <translation>Bibliothèques utilisées</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close the &quot;About&quot; panel</source>
        <translation>Fermer le panneau « À propos »</translation>
    </message>
</context>
<context>
    <name>ActionList</name>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Paste files</source>
        <translation>Coller les fichiers</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Alphabetical order</source>
        <translation>Ordre alphabétique</translation>
    </message>
    <message>
        <source>Open the preferred folder</source>
        <translation>Ouvrir le dossier préféré</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>Dossier parent</translation>
    </message>
    <message>
        <source>Convert in type 1</source>
        <translation>Convertir en type 1</translation>
    </message>
    <message>
        <source>Delete the files</source>
        <translation>Supprimer les fichiers</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Open all</source>
        <translation>Tout ouvrir</translation>
    </message>
    <message>
        <source>Open a folder...</source>
        <translation>Ouvrir un dossier...</translation>
    </message>
    <message>
        <source>Abort all</source>
        <translation>Tout interrompre</translation>
    </message>
    <message>
        <source>Save the list as...</source>
        <translation>Enregistrer la liste sous...</translation>
    </message>
    <message>
        <source>Open a playlist...</source>
        <translation>Ouvrir une liste de lecture...</translation>
    </message>
    <message>
        <source>Open the default playlist</source>
        <translation>Ouvrir la liste de lecture par défaut</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Trier par taille</translation>
    </message>
    <message>
        <source>Sort by filedate</source>
        <translation>Trier par date de fichier</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Ouvrir avec...</translation>
    </message>
    <message>
        <source>Launch a script</source>
        <translation>Lancer un script</translation>
    </message>
    <message>
        <source>Sort by datecode</source>
        <translation>Trier par datecode</translation>
    </message>
    <message>
        <source>Empty the list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Show the list</source>
        <translation>Afficher la liste</translation>
    </message>
    <message>
        <source>Hide the list</source>
        <translation>Masquer la liste</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Close the &quot;About&quot; panel</source>
        <translation>Fermer le panneau « À propos »</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Close the settings panel</source>
        <translation>Fermer le panneau des paramètres</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Quit the fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Select the files when opened</source>
        <translation>Sélectionner les fichiers à l&apos;ouverture</translation>
    </message>
    <message>
        <source>Do not select the files when opened</source>
        <translation>Ne pas sélectionner les fichiers à l&apos;ouverture</translation>
    </message>
    <message>
        <source>Remove the files</source>
        <translation>Retirer les fichiers</translation>
    </message>
    <message>
        <source>Display the shortcuts</source>
        <translation>Afficher les raccourcis</translation>
    </message>
    <message>
        <source>Hide the shortcuts</source>
        <translation>Masquer les raccourcis</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Increase the volume</source>
        <translation>Augmenter le volume</translation>
    </message>
    <message>
        <source>Decrease the volume</source>
        <translation>Diminuer le volume</translation>
    </message>
    <message>
        <source>Move forward one frame</source>
        <translation>Avancer d&apos;une image</translation>
    </message>
    <message>
        <source>Move forward one second</source>
        <translation>Avancer d&apos;une seconde</translation>
    </message>
    <message>
        <source>Move forward one minute</source>
        <translation>Avancer d&apos;une minute</translation>
    </message>
    <message>
        <source>Move to the end</source>
        <translation>Aller à la fin</translation>
    </message>
    <message>
        <source>Move forward to next scene</source>
        <translation>Avancer à la scène suivante</translation>
    </message>
    <message>
        <source>Move back one frame</source>
        <translation>Reculer d&apos;une image</translation>
    </message>
    <message>
        <source>Move back one second</source>
        <translation>Reculer d&apos;une seconde</translation>
    </message>
    <message>
        <source>Move back one minute</source>
        <translation>Reculer d&apos;une minute</translation>
    </message>
    <message>
        <source>Move back to start</source>
        <translation>Revenir au début</translation>
    </message>
    <message>
        <source>Move back to previous scene</source>
        <translation>Revenir à la scène précédente</translation>
    </message>
    <message>
        <source>Sort by timecode</source>
        <translation>Trier par timecode</translation>
    </message>
    <message>
        <source>Sorted by duration</source>
        <translation>Trier par durée</translation>
    </message>
    <message>
        <source>Turn sound off</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Turn sound on</source>
        <translation>Rétablir le son</translation>
    </message>
    <message>
        <source>Display the inlay</source>
        <translation>Afficher l&apos;incrustation</translation>
    </message>
    <message>
        <source>Hide  inlay</source>
        <translation>Masquer l&apos;incrustation</translation>
    </message>
    <message>
        <source>Edit the inlay</source>
        <translation>Modifier l&apos;incrustation</translation>
    </message>
    <message>
        <source>Stop editing the Inlay</source>
        <translation>Arrêter de modifier l&apos;incrustation</translation>
    </message>
    <message>
        <source>Add a time difference</source>
        <translation>Ajouter un décalage horaire</translation>
    </message>
    <message>
        <source>Edit the scenes</source>
        <translation>Modifier les scènes</translation>
    </message>
    <message>
        <source>Quit the Scenes Editor</source>
        <translation>Quitter l&apos;éditeur de scènes</translation>
    </message>
    <message>
        <source>Save the scn file</source>
        <translation>Enregistrer le fichier de scènes</translation>
    </message>
    <message>
        <source>Delete a scene</source>
        <translation>Supprimer une scène</translation>
    </message>
    <message>
        <source>Insert a scene</source>
        <translation>Insérer une scène</translation>
    </message>
    <message>
        <source>List at right</source>
        <translation>Liste à droite</translation>
    </message>
    <message>
        <source>List at Left</source>
        <translation>Liste à gauche</translation>
    </message>
    <message>
        <source>Display the video only</source>
        <translation>Afficher la vidéo seule</translation>
    </message>
    <message>
        <source>Complete Display</source>
        <translation>Affichage complet</translation>
    </message>
    <message>
        <source>Create a scn file by datecode</source>
        <translation>Créer un fichier de scènes par datecode</translation>
    </message>
    <message>
        <source>Split in scenes</source>
        <translation>Découper en scènes</translation>
    </message>
    <message>
        <source>Convert in type 2</source>
        <translation>Convertir en type 2</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>Recompresser en DV type 2</translation>
    </message>
    <message>
        <source>Fix the DV type 2</source>
        <translation>Réparer le DV type 2</translation>
    </message>
    <message>
        <source>Convert in NTSC</source>
        <translation>Convertir en NTSC</translation>
    </message>
    <message>
        <source>Convert in Pal</source>
        <translation>Convertir en PAL</translation>
    </message>
    <message>
        <source>Inlay in the video</source>
        <translation>Incruster dans la vidéo</translation>
    </message>
    <message>
        <source>Fix a time difference</source>
        <translation>Corriger un décalage horaire</translation>
    </message>
    <message>
        <source>Extract audio</source>
        <translation>Extraire l&apos;audio</translation>
    </message>
    <message>
        <source>Create a scn file with content</source>
        <translation>Créer un fichier de scènes selon le contenu</translation>
    </message>
    <message>
        <source>Delete the scn file</source>
        <translation>Supprimer le fichier de scènes</translation>
    </message>
    <message>
        <source>Create a srt file with subtitles</source>
        <translation>Créer un fichier srt de sous-titres</translation>
    </message>
    <message>
        <source>Delete the srt file</source>
        <translation>Supprimer le fichier srt</translation>
    </message>
    <message>
        <source>Export the scenes as text</source>
        <translation>Exporter les scènes en texte</translation>
    </message>
    <message>
        <source>Export the scenes to Excel</source>
        <translation>Exporter les scènes vers Excel</translation>
    </message>
    <message>
        <source>Open with Pelnix</source>
        <translation>Ouvrir avec Pelnix</translation>
    </message>
    <message>
        <source>Play with the default media player</source>
        <translation>Lire avec le lecteur multimédia par défaut</translation>
    </message>
    <message>
        <source>Read the RIFF header</source>
        <translation>Lire l&apos;en-tête RIFF</translation>
    </message>
    <message>
        <source>Fix the video framerate</source>
        <translation>Corriger la fréquence d&apos;images de la vidéo</translation>
    </message>
    <message>
        <source>Change the codec</source>
        <translation>Changer le codec</translation>
    </message>
    <message>
        <source>Add datecode</source>
        <translation>Ajouter le datecode</translation>
    </message>
    <message>
        <source>Add timecode</source>
        <translation>Ajouter le timecode</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Modify the date of file</source>
        <translation>Modifier la date du fichier</translation>
    </message>
    <message>
        <source>Shorten the name</source>
        <translation>Raccourcir le nom</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Calc</source>
        <translation>Exporter les scènes vers OOo.Calc</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Writer</source>
        <translation>Exporter les scènes vers OOo.Writer</translation>
    </message>
    <message>
        <source>Export the scenes to Word</source>
        <translation>Exporter les scènes vers Word</translation>
    </message>
    <message>
        <source>Convert to 16x9</source>
        <translation>Convertir en 16x9</translation>
    </message>
    <message>
        <source>Convert to 4x3</source>
        <translation>Convertir en 4x3</translation>
    </message>
    <message>
        <source>Copy the current image to the clipboard</source>
        <translation>Copier l&apos;image actuelle dans le presse-papiers</translation>
    </message>
    <message>
        <source>Create a scn file with fixed durations</source>
        <translation>Créer un fichier de scènes à durées fixes</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Scènes</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Reduced size</source>
        <translation>Taille réduite</translation>
    </message>
    <message>
        <source>Edit the title</source>
        <translation>Modifier le titre</translation>
    </message>
    <message>
        <source>Finish editing titles</source>
        <translation>Terminer la modification des titres</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Désentrelacer</translation>
    </message>
    <message>
        <source>Stop deinterlacing</source>
        <translation>Arrêter le désentrelacement</translation>
    </message>
    <message>
        <source>Total duration of videos</source>
        <translation>Durée totale des vidéos</translation>
    </message>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Écraser un datecode</translation>
    </message>
    <message>
        <source>Export for sharing</source>
        <translation>Exporter pour le partage</translation>
    </message>
    <message>
        <source>Rewrap</source>
        <translation>Réencapsuler</translation>
    </message>
    <message>
        <source>Go to the next damaged frame</source>
        <translation>Aller à l&apos;image endommagée suivante</translation>
    </message>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Régler l&apos;horloge de cette cassette</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>Découper en enregistrements</translation>
    </message>
    <message>
        <source>Export the catalogue</source>
        <translation>Exporter le catalogue</translation>
    </message>
    <message>
        <source>Play both sound pairs mixed</source>
        <translation>Lire les deux paires de son mélangées</translation>
    </message>
    <message>
        <source>Play the first sound pair</source>
        <translation>Lire la première paire de son</translation>
    </message>
    <message>
        <source>Play the second sound pair</source>
        <translation>Lire la deuxième paire de son</translation>
    </message>
</context>
<context>
    <name>AppController</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>The current file has been aborted.</source>
        <translation>Le fichier en cours a été interrompu.</translation>
    </message>
    <message>
        <source>The command will be aborted.</source>
        <translation>La commande va être interrompue.</translation>
    </message>
    <message>
        <source>Restoring the files from the previous session</source>
        <translation>Restauration des fichiers de la session précédente</translation>
    </message>
    <message>
        <source>Analysing %1</source>
        <translation>Analyse de %1</translation>
    </message>
    <message>
        <source>The file %1 is not a playlist: a playlist is a text file naming one video per line.</source>
        <translation>Le fichier %1 n&apos;est pas une liste de lecture : une liste de lecture est un fichier texte qui nomme une vidéo par ligne.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>Impossible de créer «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot patch &quot;%1&quot;: %2</source>
        <translation>Impossible de modifier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation>Impossible de remplacer «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: a folder of that name is in the way.</source>
        <translation>Impossible de créer «&#xa0;%1&#xa0;»&#xa0;: un dossier portant ce nom existe déjà.</translation>
    </message>
    <message>
        <source>Stopped before its end: what was written is kept as &quot;%1&quot;, and &quot;%2&quot; is left as it was.</source>
        <translation>Arrêté avant la fin&#xa0;: ce qui a été écrit est conservé sous «&#xa0;%1&#xa0;», et «&#xa0;%2&#xa0;» reste tel qu&apos;il était.</translation>
    </message>
</context>
<context>
    <name>AviMux</name>
    <message>
        <source>The AVI mux is connected to no file writer.</source>
        <translation>Le multiplexeur AVI n&apos;est relié à aucun module d&apos;écriture de fichier.</translation>
    </message>
    <message>
        <source>The AVI mux has no video stream to write.</source>
        <translation>Le multiplexeur AVI n&apos;a aucun flux vidéo à écrire.</translation>
    </message>
</context>
<context>
    <name>AviReader</name>
    <message>
        <source>The file is a RIFF file but no AVI file.</source>
        <translation>Le fichier est un fichier RIFF, mais pas un fichier AVI.</translation>
    </message>
    <message>
        <source>The file is no AVI file.</source>
        <translation>Le fichier n&apos;est pas un fichier AVI.</translation>
    </message>
    <message>
        <source>The AVI file has no complete header list.</source>
        <translation>Le fichier AVI n&apos;a pas de liste d&apos;en-têtes complète.</translation>
    </message>
    <message>
        <source>The AVI file ends before its media data.</source>
        <translation>Le fichier AVI se termine avant ses données multimédias.</translation>
    </message>
    <message>
        <source>Stream %1 has no chunk %2.</source>
        <translation>Le flux %1 n&apos;a pas de bloc %2.</translation>
    </message>
    <message>
        <source>The buffer is too small for chunk %1 of stream %2.</source>
        <translation>Le tampon est trop petit pour le bloc %1 du flux %2.</translation>
    </message>
    <message>
        <source>Chunk %1 of stream %2 cannot be read: %3</source>
        <translation>Le bloc %1 du flux %2 ne peut pas être lu&#xa0;: %3</translation>
    </message>
    <message>
        <source>The file ends inside chunk %1 of stream %2.</source>
        <translation>Le fichier se termine au milieu du bloc %1 du flux %2.</translation>
    </message>
    <message>
        <source>The file ends before chunk %1 of stream %2.</source>
        <translation>Le fichier se termine avant le bloc %1 du flux %2.</translation>
    </message>
    <message>
        <source>Chunk %1 of stream %2 is not where the index says.</source>
        <translation>Le bloc %1 du flux %2 ne se trouve pas à l&apos;endroit indiqué par l&apos;index.</translation>
    </message>
</context>
<context>
    <name>AviSplitter</name>
    <message>
        <source>The AVI splitter reads only from a file source with a file loaded.</source>
        <translation>Le séparateur AVI ne lit que depuis une source de fichier dans laquelle un fichier est chargé.</translation>
    </message>
    <message>
        <source>The %1 file has no video or sound stream that can be read.</source>
        <translation>Le fichier %1 ne contient aucun flux vidéo ou sonore lisible.</translation>
    </message>
</context>
<context>
    <name>AviWriter</name>
    <message>
        <source>A type 1 file carries its sound inside the DV frames.</source>
        <translation>Dans un fichier de type 1, le son est contenu dans les images DV.</translation>
    </message>
    <message>
        <source>A DV file has at most %1 sound streams.</source>
        <translation>Un fichier DV comporte au plus %1 flux sonores.</translation>
    </message>
    <message>
        <source>The sound format %1 Hz, %2 channels cannot be written.</source>
        <translation>Le format sonore %1 Hz, %2 canaux ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The file is already closed.</source>
        <translation>Le fichier est déjà fermé.</translation>
    </message>
    <message>
        <source>A %1 DV frame has %2 bytes, not %3.</source>
        <translation>Une image DV en %1 compte %2 octets, et non %3.</translation>
    </message>
    <message>
        <source>The file has %1 sound streams, not %2.</source>
        <translation>Le fichier comporte %1 flux sonores, et non %2.</translation>
    </message>
    <message>
        <source>The sound of stream %1 is no whole number of samples.</source>
        <translation>Le son du flux %1 ne correspond pas à un nombre entier d&apos;échantillons.</translation>
    </message>
    <message>
        <source>The file has reached the largest size its index can describe.</source>
        <translation>Le fichier a atteint la taille maximale que son index peut décrire.</translation>
    </message>
</context>
<context>
    <name>BatchUser</name>
    <message>
        <source>%1 left</source>
        <translation>reste %1</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Ignoré : %1</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation>%1 erreur</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 erreurs</translation>
    </message>
    <message>
        <source>Summary: %1 worked on, %2 skipped, %3</source>
        <translation>Bilan : %1 pris en charge, %2 ignoré(s), %3</translation>
    </message>
    <message>
        <source>; no file written.</source>
        <translation> ; aucun fichier écrit.</translation>
    </message>
    <message>
        <source>; written: %1.</source>
        <translation> ; fichier(s) écrit(s) : %1.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>%1/%2 frames</source>
        <translation>%1/%2 images</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <source>run %1%</source>
        <translation>lot %1%</translation>
    </message>
    <message>
        <source>file %1/%2</source>
        <translation>fichier %1/%2</translation>
    </message>
</context>
<context>
    <name>CatalogueWork</name>
    <message>
        <source>&quot;%1&quot; names no kind of catalogue: give csv, ods, xlsx, odt or docx.</source>
        <translation>«&#xa0;%1&#xa0;» ne désigne aucun type de catalogue&#xa0;: indiquez csv, ods, xlsx, odt ou docx.</translation>
    </message>
</context>
<context>
    <name>ClockFault</name>
    <message>
        <source>(clock not set?)</source>
        <translation>(horloge non réglée&#xa0;?)</translation>
    </message>
    <message>
        <source>(clock set wrong?)</source>
        <translation>(horloge mal réglée&#xa0;?)</translation>
    </message>
    <message>
        <source>(clock set back?)</source>
        <translation>(horloge reculée&#xa0;?)</translation>
    </message>
</context>
<context>
    <name>CodecChoice</name>
    <message>
        <source>Do you want to change the codec &quot;%1&quot; from %2 to &quot;%3&quot; ?</source>
        <translation>Voulez-vous changer le codec «&#xa0;%1&#xa0;» du fichier %2 en «&#xa0;%3&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>personalized</source>
        <translation>personnalisé</translation>
    </message>
</context>
<context>
    <name>CodecDialog</name>
    <message>
        <source>Change the video codec</source>
        <translation>Changer le codec vidéo</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>&amp;personalized</source>
        <translation>&amp;personnalisé</translation>
    </message>
    <message>
        <source>Indicate the personalized codec (4 characters)</source>
        <translation>Indiquez le codec personnalisé (4 caractères)</translation>
    </message>
    <message>
        <source>Personalized c&amp;odec</source>
        <translation>C&amp;odec personnalisé</translation>
    </message>
    <message>
        <source>Validate the change of codec.</source>
        <translation>Valider le changement de codec.</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrompre</translation>
    </message>
</context>
<context>
    <name>ColorConverter</name>
    <message>
        <source>The colour converter does not know the type of its input.</source>
        <translation>Le convertisseur de couleurs ne connaît pas le type de son entrée.</translation>
    </message>
    <message>
        <source>A picture given to the colour converter is too short.</source>
        <translation>Une image transmise au convertisseur de couleurs est trop courte.</translation>
    </message>
    <message>
        <source>The colour converter&apos;s buffer is too small.</source>
        <translation>La mémoire tampon du convertisseur de couleurs est trop petite.</translation>
    </message>
    <message>
        <source>The picture could not be converted.</source>
        <translation>L&apos;image n&apos;a pas pu être convertie.</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>If you answer &quot;Yes to all&quot; or &quot;No to all&quot;, no more confirmation will be requested.</source>
        <translation>Si vous répondez «&#xa0;Oui à tout&#xa0;» ou «&#xa0;Non à tout&#xa0;», aucune autre confirmation ne sera demandée.</translation>
    </message>
    <message>
        <source>If you answer &quot;All&quot;, then no more confirmation will be requested</source>
        <translation>Si vous répondez «&#xa0;Oui à tout&#xa0;» ou «&#xa0;Non à tout&#xa0;», aucune autre confirmation ne sera demandée</translation>
    </message>
    <message>
        <source>If you answer &quot;All&quot;, then no more confirmation will be requested.</source>
        <translation>Si vous répondez «&#xa0;Oui à tout&#xa0;» ou «&#xa0;Non à tout&#xa0;», aucune autre confirmation ne sera demandée.</translation>
    </message>
    <message>
        <source>%1 is incomplete: it holds only the first %2 of %3.</source>
        <translation>%1 est incomplet&#xa0;: il n&apos;en contient que le début, soit %2 sur %3.</translation>
    </message>
    <message>
        <source>%1 failed for %2.</source>
        <translation>«&#xa0;%1&#xa0;» a échoué pour %2.</translation>
    </message>
    <message>
        <source>Do you really want to delete the existing file %1?</source>
        <translation>Voulez-vous vraiment supprimer le fichier existant %1&#xa0;?</translation>
    </message>
    <message>
        <source>Do you really want to delete the existing file %1</source>
        <translation>Voulez-vous vraiment supprimer le fichier existant %1</translation>
    </message>
    <message>
        <source>The media graph could not be started.</source>
        <translation>Le graphe multimédia n&apos;a pas pu être démarré.</translation>
    </message>
    <message>
        <source>The media graph failed.</source>
        <translation>Le graphe multimédia a échoué.</translation>
    </message>
    <message>
        <source>Do you want to rename %1 to %2 ?</source>
        <translation>Voulez-vous renommer %1 en %2&#xa0;?</translation>
    </message>
</context>
<context>
    <name>CommandEngine</name>
    <message>
        <source>The command met an error it could not describe.</source>
        <translation>La commande a rencontré une erreur qu&apos;elle ne sait pas décrire.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 does not apply to %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne s&apos;applique pas à %2.</translation>
    </message>
    <message>
        <source>%1 applies to none of the files:
%2.</source>
        <translation>«&#xa0;%1&#xa0;» ne s&apos;applique à aucun des fichiers&#xa0;:
%2.</translation>
    </message>
    <message>
        <source>The command has been aborted after the work on %1, which could not be stopped.</source>
        <translation>La commande a été interrompue après le traitement de %1, qui n&apos;a pas pu être arrêté.</translation>
    </message>
    <message>
        <source>The work on %1 could not be stopped and has been completed.</source>
        <translation>Le traitement de %1 n&apos;a pas pu être arrêté et a été mené à son terme.</translation>
    </message>
    <message>
        <source>The command has been aborted before the work on %1.</source>
        <translation>La commande a été interrompue avant le traitement de %1.</translation>
    </message>
    <message>
        <source>The work on %1 has been aborted before it began.</source>
        <translation>Le traitement de %1 a été interrompu avant d&apos;avoir commencé.</translation>
    </message>
    <message>
        <source>The command has been aborted during the work on %1.</source>
        <translation>La commande a été interrompue pendant le traitement de %1.</translation>
    </message>
    <message>
        <source>The work on %1 has been aborted.</source>
        <translation>Le traitement de %1 a été interrompu.</translation>
    </message>
    <message>
        <source>%1: left out, as the question was answered No to all.</source>
        <translation>%1&#xa0;: ignoré, car la question a reçu la réponse «&#xa0;Non à tout&#xa0;».</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2</source>
        <translation>Impossible de supprimer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 could not be renamed to %2: %3</source>
        <translation>Impossible de renommer %1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 is no longer there to be renamed.</source>
        <translation>%1 n&apos;existe plus et ne peut donc pas être renommé.</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>usage: morvik [ARG...]
       morvik --info [--json] [--prefs FILE] [--set NAME=VALUE]... FILE.avi...
       morvik --frames [--json | --csv] FILE.avi...
       morvik --riff FILE.avi...
       morvik --health [--json] FILE.avi...
       morvik --recordings [--json | --csv] FILE.avi | FOLDER...
       morvik --thumbnail -s SIZE FILE OUTPUT.png
       morvik --completion bash|zsh
       morvik --manual-page
       morvik --batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...
       morvik --help
       morvik --version

--verbose, anywhere among the arguments, shows FFmpeg&apos;s own messages as it writes them;
without it they are counted and summed up once per file (&quot;312 damaged blocks were
concealed in NAME.&quot;).

Without --info, --frames, --riff or --batch the window opens and runs ARG once it is shown.
ARG is what the window&apos;s command line takes: a bare file, folder or playlist to open,
or a switch with its prefix: /switch (run, or switch over), +switch (on), -switch (off),
with a value after &quot;=&quot; (/l=/videos opens that folder); the Switches column shows the
value each switch takes. In a --batch run questions are answered No to all unless
--yes is given.
Preferences for one --batch or --info run, never saved: --prefs FILE reads a preferences
file (the [\Software\Quenlor\Morvik] section of stored keys, as the window reads its own)
in place of yours; --set NAME=VALUE, repeatable, gives one setting over them (see Settings
below); --info takes the date pattern of the list from them (display.datecode_format).
Selection: a command works on the selected files and leaves selected the files it worked on;
a file it skipped or could not take is no longer selected. On the command line and in a
script /a (selectall) selects every file of the list; in the window Ctrl+A switches
between all the files and the focused one.
--json writes one object a line, named and measured alike in every report, as the JSON
Schemas installed in share/morvik/schemas/ (info, frames, recordings, health) describe.
--health sums up what a tape gave: damaged frames, sound errors, missing packs, timecode
and date breaks, and dates a camera&apos;s clock cannot have been right about.
--recordings lists every recording (where the datecode scan cuts) of the DV files given
and of those in the folders given and below: frames, dates, timecodes and format.
--thumbnail writes the first picture of FILE, at its shape and within SIZE x SIZE pixels,
as a PNG file, for file managers (the thumbnailer installed with the program).
--completion prints the shell&apos;s completion of these options, the switches and file names.
--manual-page prints this help as the manual page morvik(1), in roff.
Exit status: 0 everything asked was done, 1 an error was reported, a file could not be
read or a command skipped a file it was given (a question answered No, a file it does not
apply to), or no display for the window; 2 unusable command line (the message names the
argument), 130 interrupted.
</source>
        <translation>utilisation : morvik [ARG...]
              morvik --info [--json] [--prefs FILE] [--set NAME=VALUE]... FILE.avi...
              morvik --frames [--json | --csv] FILE.avi...
              morvik --riff FILE.avi...
              morvik --health [--json] FILE.avi...
              morvik --recordings [--json | --csv] FILE.avi | FOLDER...
              morvik --thumbnail -s SIZE FILE OUTPUT.png
              morvik --completion bash|zsh
              morvik --manual-page
              morvik --batch [--yes | --no] [--prefs FILE] [--set NAME=VALUE]... ARG...
              morvik --help
              morvik --version

--verbose, n&apos;importe où parmi les arguments, affiche les messages de FFmpeg lui-même au fur
et à mesure qu&apos;il les écrit ; sans cette option, ils sont comptés et résumés une fois par
fichier (« 312 blocs endommagés ont été masqués dans NAME. »).

Sans --info, --frames, --riff ni --batch, la fenêtre s&apos;ouvre et exécute ARG une fois affichée.
ARG est ce qu&apos;accepte la ligne de commande de la fenêtre : un fichier, un dossier ou une liste
de lecture à ouvrir, tel quel, ou une option avec son préfixe : /option (exécuter, ou
basculer), +option (activer), -option (désactiver), avec une valeur après « = » (/l=/videos
ouvre ce dossier) ; la colonne Options indique la valeur que prend chaque option. Dans un
traitement par lots (--batch), les questions reçoivent la réponse Non à tout, sauf si --yes
est indiqué.
Préférences pour un seul traitement --batch ou --info, jamais enregistrées : --prefs FILE lit
un fichier de préférences (la section [\Software\Quenlor\Morvik] des clés enregistrées, comme
la fenêtre lit le sien) à la place des vôtres ; --set NAME=VALUE, répétable, y applique un
paramètre (voir Paramètres ci-dessous) ; --info y prend le format de date de la liste
(display.datecode_format).
Sélection : une commande agit sur les fichiers sélectionnés et laisse sélectionnés ceux
qu&apos;elle a traités ; un fichier qu&apos;elle a ignoré ou n&apos;a pas pu prendre n&apos;est plus sélectionné.
Sur la ligne de commande et dans un script, /a (selectall) sélectionne tous les fichiers de
la liste ; dans la fenêtre, Ctrl+A bascule entre tous les fichiers et celui qui a le focus.
--json écrit un objet par ligne, nommé et mesuré de la même façon dans chaque rapport, comme
le décrivent les schémas JSON installés dans share/morvik/schemas/ (info, frames,
recordings, health).
--health résume ce qu&apos;a donné une cassette : images endommagées, erreurs de son, packs
manquants, ruptures de timecode et de date, et dates pour lesquelles l&apos;horloge du caméscope
ne pouvait pas être juste.
--recordings liste chaque enregistrement (là où l&apos;analyse du datecode coupe) des fichiers DV
indiqués et de ceux des dossiers indiqués et de leurs sous-dossiers : images, dates,
timecodes et format.
--thumbnail écrit la première image de FILE, dans ses proportions et dans SIZE x SIZE pixels,
sous forme de fichier PNG, pour les gestionnaires de fichiers (le générateur de miniatures
installé avec le programme).
--completion affiche la complétion de ces options, des options à préfixe et des noms de
fichiers pour le shell.
--manual-page affiche cette aide sous forme de page de manuel morvik(1), en roff.
Code de sortie : 0 tout ce qui était demandé a été fait, 1 une erreur a été signalée, un
fichier n&apos;a pas pu être lu ou une commande a ignoré un fichier qui lui était donné (une
question à laquelle la réponse a été Non, un fichier auquel elle ne s&apos;applique pas), ou pas
d&apos;affichage pour la fenêtre ; 2 ligne de commande inutilisable (le message nomme
l&apos;argument), 130 interrompu.
</translation>
    </message>
    <message>
        <source>Settings (--set NAME=VALUE; the stored key it stands for in a --prefs file):</source>
        <translation>Paramètres (--set NAME=VALUE ; la clé enregistrée qu&apos;il représente dans un fichier --prefs) :</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Actions :</translation>
    </message>
</context>
<context>
    <name>CommandRows</name>
    <message>
        <source>Parent folder</source>
        <translation>Dossier parent</translation>
    </message>
    <message>
        <source>Delete the files</source>
        <translation>Supprimer les fichiers</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Ouvrir avec...</translation>
    </message>
    <message>
        <source>Add a time difference</source>
        <translation>Ajouter un décalage horaire</translation>
    </message>
    <message>
        <source>Convert in type 1</source>
        <translation>Convertir en type 1</translation>
    </message>
    <message>
        <source>Converting %s in type 1</source>
        <translation>Conversion de %s en type 1</translation>
    </message>
    <message>
        <source>An error occured while converting %s in type 1</source>
        <translation>Une erreur s&apos;est produite lors de la conversion de %s en type 1</translation>
    </message>
    <message>
        <source>Create a scn file by datecode</source>
        <translation>Créer un fichier de scènes par datecode</translation>
    </message>
    <message>
        <source>Creating a scn file for %s by datecode</source>
        <translation>Création d&apos;un fichier de scènes pour %s d&apos;après le datecode</translation>
    </message>
    <message>
        <source>Error while creating a scn file for %s </source>
        <translation>Erreur lors de la création d&apos;un fichier de scènes pour %s </translation>
    </message>
    <message>
        <source>Split in scenes</source>
        <translation>Découper en scènes</translation>
    </message>
    <message>
        <source>Extracting from %s the scene %d </source>
        <translation>Extraction depuis %s de la scène %d </translation>
    </message>
    <message>
        <source>An error occured while extracting scenes from %s</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;extraction des scènes de %s</translation>
    </message>
    <message>
        <source>Convert in type 2</source>
        <translation>Convertir en type 2</translation>
    </message>
    <message>
        <source>Converting %s in type 2</source>
        <translation>Conversion de %s en type 2</translation>
    </message>
    <message>
        <source>An error occured while converting %s in type 2</source>
        <translation>Une erreur s&apos;est produite lors de la conversion de %s en type 2</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>Recompresser en DV type 2</translation>
    </message>
    <message>
        <source>Compressing %s in DV type 2</source>
        <translation>Compression de %s en DV type 2</translation>
    </message>
    <message>
        <source>An error occured while compressing %s in DV type 2</source>
        <translation>Une erreur s&apos;est produite lors de la compression de %s en DV type 2</translation>
    </message>
    <message>
        <source>Fix the DV type 2</source>
        <translation>Réparer le DV type 2</translation>
    </message>
    <message>
        <source>Fixing %s as video of type 2</source>
        <translation>Réparation de %s en tant que vidéo de type 2</translation>
    </message>
    <message>
        <source>An error occured while fixing %s as video of type 2</source>
        <translation>Une erreur s&apos;est produite lors de la réparation de %s en tant que vidéo de type 2</translation>
    </message>
    <message>
        <source>Convert in NTSC</source>
        <translation>Convertir en NTSC</translation>
    </message>
    <message>
        <source>Converting %s in NTSC</source>
        <translation>Conversion de %s en NTSC</translation>
    </message>
    <message>
        <source>An error occured while converting %s in NTSC</source>
        <translation>Une erreur s&apos;est produite lors de la conversion de %s en NTSC</translation>
    </message>
    <message>
        <source>Convert in Pal</source>
        <translation>Convertir en PAL</translation>
    </message>
    <message>
        <source>Converting %s in Pal</source>
        <translation>Conversion de %s en PAL</translation>
    </message>
    <message>
        <source>An error occured while converting %s in Pal</source>
        <translation>Une erreur s&apos;est produite lors de la conversion de %s en PAL</translation>
    </message>
    <message>
        <source>Inlay in the video</source>
        <translation>Incruster dans la vidéo</translation>
    </message>
    <message>
        <source>Inlaying in %s</source>
        <translation>Incrustation dans %s</translation>
    </message>
    <message>
        <source>An error occured while inlaying in %s</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;incrustation dans %s</translation>
    </message>
    <message>
        <source>Fix a time difference</source>
        <translation>Corriger un décalage horaire</translation>
    </message>
    <message>
        <source>Setting a time difference in %s</source>
        <translation>Application d&apos;un décalage horaire à %s</translation>
    </message>
    <message>
        <source>An eror occured while setting a time difference in %s</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;application d&apos;un décalage horaire à %s</translation>
    </message>
    <message>
        <source>Extract audio</source>
        <translation>Extraire l&apos;audio</translation>
    </message>
    <message>
        <source>Extracting audio from %s</source>
        <translation>Extraction du son de %s</translation>
    </message>
    <message>
        <source>An error occured while extracting audio from %s</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;extraction du son de %s</translation>
    </message>
    <message>
        <source>Create a scn file with content</source>
        <translation>Créer un fichier de scènes selon le contenu</translation>
    </message>
    <message>
        <source>Creating a scn file by content for %s</source>
        <translation>Création d&apos;un fichier de scènes d&apos;après le contenu pour %s</translation>
    </message>
    <message>
        <source>An error occured while creating a scn file by content for %s</source>
        <translation>Une erreur s&apos;est produite lors de la création d&apos;un fichier de scènes d&apos;après le contenu pour %s</translation>
    </message>
    <message>
        <source>Create a srt file with subtitles</source>
        <translation>Créer un fichier srt de sous-titres</translation>
    </message>
    <message>
        <source>Creating a srt file for %s</source>
        <translation>Création d&apos;un fichier srt pour %s</translation>
    </message>
    <message>
        <source>An error occured while creating a srt file for %s</source>
        <translation>Une erreur s&apos;est produite lors de la création d&apos;un fichier srt pour %s</translation>
    </message>
    <message>
        <source>Delete the srt file</source>
        <translation>Supprimer le fichier srt</translation>
    </message>
    <message>
        <source>Deleting the srt file of %s</source>
        <translation>Suppression du fichier srt de %s</translation>
    </message>
    <message>
        <source>An error occured while deleting the srt file of %s</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du fichier srt de %s</translation>
    </message>
    <message>
        <source>Delete the scn file</source>
        <translation>Supprimer le fichier de scènes</translation>
    </message>
    <message>
        <source>Deleting the scn file of %s</source>
        <translation>Suppression du fichier de scènes de %s</translation>
    </message>
    <message>
        <source>An error occured while deleting the scn file of %s</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du fichier de scènes de %s</translation>
    </message>
    <message>
        <source>Open with Pelnix</source>
        <translation>Ouvrir avec Pelnix</translation>
    </message>
    <message>
        <source>Play with the default media player</source>
        <translation>Lire avec le lecteur multimédia par défaut</translation>
    </message>
    <message>
        <source>Change the codec</source>
        <translation>Changer le codec</translation>
    </message>
    <message>
        <source>Fix the video framerate</source>
        <translation>Corriger la fréquence d&apos;images de la vidéo</translation>
    </message>
    <message>
        <source>Shorten the name</source>
        <translation>Raccourcir le nom</translation>
    </message>
    <message>
        <source>Add datecode</source>
        <translation>Ajouter le datecode</translation>
    </message>
    <message>
        <source>Add timecode</source>
        <translation>Ajouter le timecode</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Modify the date of file</source>
        <translation>Modifier la date du fichier</translation>
    </message>
    <message>
        <source>Export the scenes as text</source>
        <translation>Exporter les scènes en texte</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s  to a  text file</source>
        <translation>Exportation des scènes de %s vers un fichier texte</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to a text file</source>
        <translation>Erreur lors de l&apos;exportation des scènes de %s vers un fichier texte</translation>
    </message>
    <message>
        <source>Export the scenes to Excel</source>
        <translation>Exporter les scènes vers Excel</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to Excel</source>
        <translation>Exportation des scènes de %s vers Excel</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to Excel</source>
        <translation>Erreur lors de l&apos;exportation des scènes de %s vers Excel</translation>
    </message>
    <message>
        <source>Export the scenes to Word</source>
        <translation>Exporter les scènes vers Word</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to Word</source>
        <translation>Exportation des scènes de %s vers Word</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to Word</source>
        <translation>Erreur lors de l&apos;exportation des scènes de %s vers Word</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Calc</source>
        <translation>Exporter les scènes vers OOo.Calc</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to OOo.Calc</source>
        <translation>Exportation des scènes de %s vers OOo.Calc</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of %s to OOo.Calc</source>
        <translation>Erreur lors de l&apos;exportation des scènes de %s vers OOo.Calc</translation>
    </message>
    <message>
        <source>Export the scenes to OOo.Writer</source>
        <translation>Exporter les scènes vers OOo.Writer</translation>
    </message>
    <message>
        <source>Exporting the scenes of %s to OOo.Writer</source>
        <translation>Exportation des scènes de %s vers OOo.Writer</translation>
    </message>
    <message>
        <source>Error while exporting the scenes of  %s to OOo.Writer</source>
        <translation>Erreur lors de l&apos;exportation des scènes de %s vers OOo.Writer</translation>
    </message>
    <message>
        <source>Convert to 16x9</source>
        <translation>Convertir en 16x9</translation>
    </message>
    <message>
        <source>Converting %s to 16x9</source>
        <translation>Conversion de %s en 16x9</translation>
    </message>
    <message>
        <source>An error occured while converting %s to 16x9</source>
        <translation>Une erreur s&apos;est produite lors de la conversion de %s en 16x9</translation>
    </message>
    <message>
        <source>Convert to 4x3</source>
        <translation>Convertir en 4x3</translation>
    </message>
    <message>
        <source>Converting %s to 4x3</source>
        <translation>Conversion de %s en 4x3</translation>
    </message>
    <message>
        <source>Error while converting %s to 4x3</source>
        <translation>Erreur lors de la conversion de %s en 4x3</translation>
    </message>
    <message>
        <source>Create a scn file with fixed durations</source>
        <translation>Créer un fichier de scènes à durées fixes</translation>
    </message>
    <message>
        <source>Creating a scn file for %s with fixed durations</source>
        <translation>Création d&apos;un fichier de scènes à durée fixe pour %s</translation>
    </message>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Écraser un datecode</translation>
    </message>
    <message>
        <source>While overwriting a datecode in %s</source>
        <translation>Écrasement du datecode dans %s</translation>
    </message>
    <message>
        <source>Error while overwriting a datecode in %s</source>
        <translation>Erreur lors de l&apos;écrasement du datecode dans %s</translation>
    </message>
    <message>
        <source>Export for sharing</source>
        <translation>Exporter pour le partage</translation>
    </message>
    <message>
        <source>Exporting %s for sharing</source>
        <translation>Exportation de %s pour le partage</translation>
    </message>
    <message>
        <source>An error occurred while exporting %s for sharing</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;exportation de %s pour le partage</translation>
    </message>
    <message>
        <source>Rewrap</source>
        <translation>Réencapsuler</translation>
    </message>
    <message>
        <source>Rewrapping %s</source>
        <translation>Réencapsulation de %s</translation>
    </message>
    <message>
        <source>An error occurred while rewrapping %s</source>
        <translation>Une erreur s&apos;est produite lors de la réencapsulation de %s</translation>
    </message>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Régler l&apos;horloge de cette cassette</translation>
    </message>
    <message>
        <source>Setting the clock of %s</source>
        <translation>Réglage de l&apos;horloge de %s</translation>
    </message>
    <message>
        <source>An error occurred while setting the clock of %s</source>
        <translation>Une erreur s&apos;est produite lors du réglage de l&apos;horloge de %s</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>Découper en enregistrements</translation>
    </message>
    <message>
        <source>Splitting %s in its recordings</source>
        <translation>Découpage de %s en enregistrements</translation>
    </message>
    <message>
        <source>An error occurred while splitting %s in its recordings</source>
        <translation>Une erreur s&apos;est produite lors du découpage de %s en enregistrements</translation>
    </message>
    <message>
        <source>Export the catalogue</source>
        <translation>Exporter le catalogue</translation>
    </message>
    <message>
        <source>Adding the recordings of %s to the catalogue</source>
        <translation>Ajout des enregistrements de %s au catalogue</translation>
    </message>
    <message>
        <source>An error occurred while adding the recordings of %s to the catalogue</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;ajout des enregistrements de %s au catalogue</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>There is no conversion graph to build on.</source>
        <translation>Aucun graphe de conversion n&apos;est disponible pour la construction.</translation>
    </message>
</context>
<context>
    <name>ContainerMux</name>
    <message>
        <source>The container mux is connected to no file writer.</source>
        <translation>Le multiplexeur de conteneur n&apos;est relié à aucun module d&apos;écriture de fichier.</translation>
    </message>
    <message>
        <source>The container mux has no video stream to write.</source>
        <translation>Le multiplexeur de conteneur n&apos;a aucun flux vidéo à écrire.</translation>
    </message>
    <message>
        <source>The video to write holds no DV frame that FFmpeg knows.</source>
        <translation>La vidéo à écrire ne contient aucune image DV reconnue par FFmpeg.</translation>
    </message>
    <message>
        <source>The %1 writer is not available in the media libraries (%2).</source>
        <translation>Le module d&apos;écriture %1 n&apos;est pas disponible dans les bibliothèques multimédias (%2).</translation>
    </message>
    <message>
        <source>There is not enough memory to write %1.</source>
        <translation>La mémoire est insuffisante pour écrire %1.</translation>
    </message>
    <message>
        <source>%1 could not be begun as a %2 file (%3).</source>
        <translation>Impossible de commencer %1 en tant que fichier %2 (%3).</translation>
    </message>
    <message>
        <source>%1 could not be written into %2 (%3).</source>
        <translation>Impossible d&apos;écrire %1 dans %2 (%3).</translation>
    </message>
    <message>
        <source>The sound</source>
        <translation>le son</translation>
    </message>
    <message>
        <source>A frame</source>
        <translation>une image</translation>
    </message>
    <message>
        <source>No DV frame came to be written into %1.</source>
        <translation>Aucune image DV n&apos;a été écrite dans %1.</translation>
    </message>
    <message>
        <source>%1 could not be finished (%2).</source>
        <translation>Impossible de terminer %1 (%2).</translation>
    </message>
</context>
<context>
    <name>ContainerOpen</name>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>The file is an MPEG transport stream, such as HDV, not DV: Morvik reads DV only.</source>
        <translation>Le fichier est un flux de transport MPEG, comme le HDV, et non du DV&#xa0;: Morvik ne lit que le DV.</translation>
    </message>
    <message>
        <source>The file is no AVI file and no DV file.</source>
        <translation>Le fichier n&apos;est ni un fichier AVI ni un fichier DV.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file is a %1 file: Morvik reads DV in AVI and raw DV files.</source>
        <translation>Le fichier est un fichier %1&#xa0;: Morvik lit le DV dans les fichiers AVI et DV bruts.</translation>
    </message>
</context>
<context>
    <name>ConversionGraphs</name>
    <message>
        <source>The file could not be read as an AVI file.</source>
        <translation>Le fichier n&apos;a pas pu être lu en tant que fichier AVI.</translation>
    </message>
    <message>
        <source>The conversion graph could not connect &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Le graphe de conversion n&apos;a pas pu relier « %1 » à « %2 ».</translation>
    </message>
    <message>
        <source>The conversion graph could not be built.</source>
        <translation>Le graphe de conversion n&apos;a pas pu être construit.</translation>
    </message>
    <message>
        <source>The conversion graph gives no position to follow.</source>
        <translation>Le graphe de conversion ne fournit aucune position à suivre.</translation>
    </message>
    <message>
        <source>The file has no DV video stream.</source>
        <translation>Le fichier ne contient aucun flux vidéo DV.</translation>
    </message>
    <message>
        <source>The file has no stream to convert.</source>
        <translation>Le fichier ne contient aucun flux à convertir.</translation>
    </message>
    <message>
        <source>The file has no video stream that can be decoded.</source>
        <translation>Le fichier ne contient aucun flux vidéo décodable.</translation>
    </message>
    <message>
        <source>The file has no interleaved DV stream.</source>
        <translation>Le fichier ne contient aucun flux DV entrelacé (image et son).</translation>
    </message>
    <message>
        <source>The file has no sound stream.</source>
        <translation>Le fichier ne contient aucun flux sonore.</translation>
    </message>
</context>
<context>
    <name>DatecodeDialog</name>
    <message>
        <source>Overwrite a datecode</source>
        <translation>Écraser un datecode</translation>
    </message>
    <message>
        <source>Date of Start</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Heure&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Launch the conversion for the new datecode</source>
        <translation>Lancer la conversion avec le nouveau datecode</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Close this window without launching the conversion</source>
        <translation>Fermer cette fenêtre sans lancer la conversion</translation>
    </message>
    <message>
        <source>The first frame of each copy gets this date and time; the frames after it count on from there.</source>
        <translation>La première image de chaque copie reçoit cette date et cette heure&#xa0;; les images suivantes continuent à partir de là.</translation>
    </message>
</context>
<context>
    <name>DeinterlaceFilter</name>
    <message>
        <source>The deinterlacer cannot take pictures of this size.</source>
        <translation>Le désentrelaceur n&apos;accepte pas les images de cette taille.</translation>
    </message>
    <message>
        <source>A picture given to the deinterlacer is too short.</source>
        <translation>Une image transmise au désentrelaceur est trop courte.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Shortcut to %1</source>
        <translation>Raccourci vers %1</translation>
    </message>
</context>
<context>
    <name>Destinations</name>
    <message>
        <source>If yes, it will be moved to the trash.</source>
        <translation>Si oui, il sera placé dans la corbeille.</translation>
    </message>
    <message>
        <source>Do you really want to delete the file %1 ?</source>
        <translation>Voulez-vous vraiment supprimer le fichier %1&#xa0;?</translation>
    </message>
    <message>
        <source>Do you really want to delete this file?</source>
        <translation>Voulez-vous vraiment supprimer ce fichier&#xa0;?</translation>
    </message>
</context>
<context>
    <name>DetailedList</name>
    <message>
        <source>Duration of selected videos  = </source>
        <translation>Durée des vidéos sélectionnées  = </translation>
    </message>
    <message>
        <source>Total duration of all videos listed = </source>
        <translation>Durée totale de toutes les vidéos listées = </translation>
    </message>
</context>
<context>
    <name>DvEncoderFilter</name>
    <message>
        <source>The DV video encoder does not know the type of its input.</source>
        <translation>L&apos;encodeur vidéo DV ne connaît pas le type de son entrée.</translation>
    </message>
    <message>
        <source>Out of memory while opening the DV video encoder.</source>
        <translation>Mémoire insuffisante lors de l&apos;ouverture de l&apos;encodeur vidéo DV.</translation>
    </message>
    <message>
        <source>The DV video encoder is not open.</source>
        <translation>L&apos;encodeur vidéo DV n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>The DV video encoder was given a picture decoded only in part.</source>
        <translation>L&apos;encodeur vidéo DV a reçu une image décodée seulement en partie.</translation>
    </message>
    <message>
        <source>Out of memory in the DV video encoder.</source>
        <translation>Mémoire insuffisante dans l&apos;encodeur vidéo DV.</translation>
    </message>
    <message>
        <source>A picture given to the DV video encoder is too short.</source>
        <translation>Une image transmise à l&apos;encodeur vidéo DV est trop courte.</translation>
    </message>
    <message>
        <source>The picture could not be converted for the DV video encoder.</source>
        <translation>L&apos;image n&apos;a pas pu être convertie pour l&apos;encodeur vidéo DV.</translation>
    </message>
</context>
<context>
    <name>DvFrameDecoder</name>
    <message>
        <source>The picture buffer is too small for the DV frame.</source>
        <translation>La mémoire tampon d&apos;image est trop petite pour l&apos;image DV.</translation>
    </message>
    <message>
        <source>The DV video decoder is not available in the media libraries.</source>
        <translation>Le décodeur vidéo DV n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>The DV video decoder could not be opened.</source>
        <translation>Le décodeur vidéo DV n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>A DV frame could not be decoded.</source>
        <translation>Une image DV n&apos;a pas pu être décodée.</translation>
    </message>
    <message>
        <source>A DV frame&apos;s picture could not be converted to RGB.</source>
        <translation>Le contenu d&apos;une image DV n&apos;a pas pu être converti en RGB.</translation>
    </message>
</context>
<context>
    <name>DvMuxer</name>
    <message>
        <source>The DV muxer has no video stream.</source>
        <translation>Le multiplexeur DV n&apos;a aucun flux vidéo.</translation>
    </message>
</context>
<context>
    <name>DvVideoEncoder</name>
    <message>
        <source>The DV video encoder is not available in the media libraries.</source>
        <translation>L&apos;encodeur vidéo DV n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>Out of memory while opening the DV video encoder.</source>
        <translation>Mémoire insuffisante lors de l&apos;ouverture de l&apos;encodeur vidéo DV.</translation>
    </message>
    <message>
        <source>The DV video encoder could not be opened: %1</source>
        <translation>L&apos;encodeur vidéo DV n&apos;a pas pu être ouvert : %1</translation>
    </message>
    <message>
        <source>The DV video encoder is not open.</source>
        <translation>L&apos;encodeur vidéo DV n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>The DV frame buffer is too small.</source>
        <translation>La mémoire tampon de l&apos;image DV est trop petite.</translation>
    </message>
    <message>
        <source>DV encoding failed: %1</source>
        <translation>Échec de l&apos;encodage DV : %1</translation>
    </message>
    <message>
        <source>The DV video encoder gave a frame of an unexpected size.</source>
        <translation>L&apos;encodeur vidéo DV a fourni une image d&apos;une taille inattendue.</translation>
    </message>
</context>
<context>
    <name>ExcelWriter</name>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Aucun dossier temporaire pour le classeur&#xa0;: %1</translation>
    </message>
    <message>
        <source>The workbook could not be started in %1.</source>
        <translation>Impossible de commencer le classeur dans %1.</translation>
    </message>
    <message>
        <source>The workbook could not be made: %1.</source>
        <translation>Impossible de créer le classeur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The workbook made in %1 could not be read: %2</source>
        <translation>Impossible de lire le classeur créé dans %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>FileChoosers</name>
    <message>
        <source>PlayList (*.txt)</source>
        <translation>Liste de lecture (*.txt)</translation>
    </message>
    <message>
        <source>DV videos (%1)</source>
        <translation>Vidéos DV (%1)</translation>
    </message>
    <message>
        <source>Select the folder containing the images to open</source>
        <translation>Sélectionnez le dossier contenant les vidéos à ouvrir</translation>
    </message>
    <message>
        <source>Scripts (*.txt)</source>
        <translation>Scripts (*.txt)</translation>
    </message>
</context>
<context>
    <name>FileInfoPanel</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié le</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>No sound: %1</source>
        <translation>Pas de son&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>FileInfoTexts</name>
    <message>
        <source>Copy the datecode</source>
        <translation>Copier le datecode</translation>
    </message>
    <message>
        <source>Copy the timecode</source>
        <translation>Copier le timecode</translation>
    </message>
    <message>
        <source>Copy the codec</source>
        <translation>Copier le codec</translation>
    </message>
    <message>
        <source>Copy the size of image</source>
        <translation>Copier la taille de l&apos;image</translation>
    </message>
    <message>
        <source>Copy the duration</source>
        <translation>Copier la durée</translation>
    </message>
    <message>
        <source>Copy the framerate</source>
        <translation>Copier la fréquence d&apos;images</translation>
    </message>
    <message>
        <source>Copy audio</source>
        <translation>Copier les informations audio</translation>
    </message>
    <message>
        <source>Copy the full name</source>
        <translation>Copier le nom complet</translation>
    </message>
    <message>
        <source>Copy the short name</source>
        <translation>Copier le nom court</translation>
    </message>
    <message>
        <source>Copy the file date</source>
        <translation>Copier la date du fichier</translation>
    </message>
    <message>
        <source>Copy the size of file</source>
        <translation>Copier la taille du fichier</translation>
    </message>
    <message>
        <source>File     : </source>
        <translation>Fichier  : </translation>
    </message>
    <message>
        <source>Size     : </source>
        <translation>Taille   : </translation>
    </message>
    <message>
        <source>Modified : </source>
        <translation>Modifié  : </translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>codec</source>
        <translation>codec</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Images/s</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>%1 files selected among %2</source>
        <translation>%1 fichiers sélectionnés sur %2</translation>
    </message>
    <message>
        <source>One file selected among %1</source>
        <translation>Un fichier sélectionné sur %1</translation>
    </message>
    <message>
        <source>No file selected among %1</source>
        <translation>Aucun fichier sélectionné sur %1</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>File date</source>
        <translation>Date du fichier</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>%1 files on %2 - %3</source>
        <translation>%1 fichiers sur %2 - %3</translation>
    </message>
    <message>
        <source>%1 file on %2 - %3</source>
        <translation>%1 fichier sur %2 - %3</translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>the name is too long</source>
        <translation>le nom est trop long</translation>
    </message>
</context>
<context>
    <name>FileRequirements</name>
    <message>
        <source>it is not an AVI file</source>
        <translation>ce n&apos;est pas un fichier AVI</translation>
    </message>
    <message>
        <source>it is a %1 file, not an AVI file</source>
        <translation>c&apos;est un fichier %1, pas un fichier AVI</translation>
    </message>
    <message>
        <source>it holds no DV video</source>
        <translation>il ne contient pas de vidéo DV</translation>
    </message>
    <message>
        <source>it holds DV video already</source>
        <translation>il contient déjà de la vidéo DV</translation>
    </message>
    <message>
        <source>it is not of DV type 1</source>
        <translation>il n&apos;est pas en DV type 1</translation>
    </message>
    <message>
        <source>it is not of DV type 2</source>
        <translation>il n&apos;est pas en DV type 2</translation>
    </message>
    <message>
        <source>its DV type 2 video is not an interleaved stream</source>
        <translation>sa vidéo DV type 2 n&apos;est pas un flux entrelacé</translation>
    </message>
    <message>
        <source>it is not a PAL (625/50) video</source>
        <translation>ce n&apos;est pas une vidéo PAL (625/50)</translation>
    </message>
    <message>
        <source>it is not an NTSC (525/60) video</source>
        <translation>ce n&apos;est pas une vidéo NTSC (525/60)</translation>
    </message>
    <message>
        <source>its DV is neither of type 2 nor of codec &quot;dvsd&quot;</source>
        <translation>son DV n&apos;est ni de type 2 ni du codec «&#xa0;dvsd&#xa0;»</translation>
    </message>
    <message>
        <source>it is not 16:9</source>
        <translation>il n&apos;est pas en 16:9</translation>
    </message>
    <message>
        <source>it is 16:9 already</source>
        <translation>il est déjà en 16:9</translation>
    </message>
    <message>
        <source>it has no picture</source>
        <translation>il n&apos;a pas d&apos;image</translation>
    </message>
    <message>
        <source>it has no sound</source>
        <translation>il n&apos;a pas de son</translation>
    </message>
    <message>
        <source>it has no scene file</source>
        <translation>il n&apos;a pas de fichier de scènes</translation>
    </message>
    <message>
        <source>it has no subtitle file</source>
        <translation>il n&apos;a pas de fichier de sous-titres</translation>
    </message>
    <message>
        <source>it has no datecode</source>
        <translation>il n&apos;a pas de datecode</translation>
    </message>
    <message>
        <source>it has no datecode and no recording date in its metadata</source>
        <translation>il n&apos;a ni datecode ni date d&apos;enregistrement dans ses métadonnées</translation>
    </message>
    <message>
        <source>it has no timecode</source>
        <translation>il n&apos;a pas de timecode</translation>
    </message>
    <message>
        <source>its name has no suffix to take off</source>
        <translation>son nom n&apos;a aucun suffixe à retirer</translation>
    </message>
    <message>
        <source>the frames of a DV type 1 file set its frame rate</source>
        <translation>ce sont les images d&apos;un fichier DV type 1 qui déterminent sa fréquence d&apos;images</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>il est en lecture seule</translation>
    </message>
    <message>
        <source>the program of &quot;Pelnix File&quot; cannot be found</source>
        <translation>le programme indiqué dans «&#xa0;Pelnix File&#xa0;» est introuvable</translation>
    </message>
    <message>
        <source>no program is chosen for F3 (Settings, Files)</source>
        <translation>aucun programme n&apos;est choisi pour F3 (Paramètres, Fichiers)</translation>
    </message>
    <message>
        <source>no program is chosen for F4 (Settings, Files)</source>
        <translation>aucun programme n&apos;est choisi pour F4 (Paramètres, Fichiers)</translation>
    </message>
</context>
<context>
    <name>FileSource</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Le fichier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Le fichier %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>%1 takes no samples on %2</source>
        <translation>%1 n&apos;accepte aucun échantillon sur %2</translation>
    </message>
</context>
<context>
    <name>FileWork</name>
    <message>
        <source>No program is chosen to open %1 with.</source>
        <translation>Aucun programme n&apos;est choisi pour ouvrir %1.</translation>
    </message>
    <message>
        <source>%1 could not be moved to the trash.</source>
        <translation>Impossible de placer %1 dans la corbeille.</translation>
    </message>
    <message>
        <source>The codec of %1 could not be changed.</source>
        <translation>Impossible de changer le codec de %1.</translation>
    </message>
    <message>
        <source>The frame rate of %1 could not be changed.</source>
        <translation>Impossible de changer la fréquence d&apos;images de %1.</translation>
    </message>
    <message>
        <source>The dates of %1 could not be changed.</source>
        <translation>Impossible de changer les dates de %1.</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>The file writer has no file name.</source>
        <translation>Le module d&apos;écriture de fichier n&apos;a pas de nom de fichier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder.</source>
        <translation>« %1 » est un dossier.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists.</source>
        <translation>Le fichier « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the file being read; it cannot be its own destination.</source>
        <translation>« %1 » est le fichier en cours de lecture ; il ne peut pas être sa propre destination.</translation>
    </message>
    <message>
        <source>A write to &quot;%1&quot; would leave a gap of %2 bytes.</source>
        <translation>Une écriture dans « %1 » laisserait un trou de %2 octets.</translation>
    </message>
    <message>
        <source>A sample names a negative file offset.</source>
        <translation>Un échantillon indique une position négative dans le fichier.</translation>
    </message>
</context>
<context>
    <name>FirstPicture</name>
    <message>
        <source>its picture cannot be scaled</source>
        <translation>son image ne peut pas être mise à l&apos;échelle</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>the size must be a positive number of pixels</source>
        <translation>la taille doit être un nombre positif de pixels</translation>
    </message>
    <message>
        <source>it cannot be opened as a video</source>
        <translation>il ne peut pas être ouvert comme vidéo</translation>
    </message>
    <message>
        <source>its streams cannot be read</source>
        <translation>ses flux ne peuvent pas être lus</translation>
    </message>
    <message>
        <source>it holds no video</source>
        <translation>il ne contient aucune vidéo</translation>
    </message>
    <message>
        <source>its video is of a kind that cannot be decoded</source>
        <translation>sa vidéo est d&apos;un type qui ne peut pas être décodé</translation>
    </message>
    <message>
        <source>its video decoder cannot be opened</source>
        <translation>son décodeur vidéo ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>it took too long to read</source>
        <translation>sa lecture a pris trop de temps</translation>
    </message>
    <message>
        <source>no picture of it can be decoded</source>
        <translation>aucune de ses images ne peut être décodée</translation>
    </message>
</context>
<context>
    <name>FolderScan</name>
    <message>
        <source>no file matches it</source>
        <translation>aucun fichier ne correspond à ce motif</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a symbolic link to &quot;%1&quot;, which does not exist</source>
        <translation>c&apos;est un lien symbolique vers «&#xa0;%1&#xa0;», qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a symbolic link to a folder, which is not followed</source>
        <translation>c&apos;est un lien symbolique vers un dossier, qui n&apos;est pas suivi</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not an AVI or DV file</source>
        <translation>ce n&apos;est pas un fichier AVI ou DV</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>il ne peut pas être lu</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>le dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>ce n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>The folder %1 holds no DV video (%2 %3 looked at).</source>
        <translation>Le dossier %1 ne contient aucune vidéo DV (%2 %3).</translation>
    </message>
    <message>
        <source>file</source>
        <comment>(1 file looked at)</comment>
        <translation>fichier examiné</translation>
    </message>
    <message>
        <source>files</source>
        <comment>(2 files looked at)</comment>
        <translation>fichiers examinés</translation>
    </message>
    <message>
        <source>the playlist does not exist</source>
        <translation>la liste de lecture n&apos;existe pas</translation>
    </message>
    <message>
        <source>The playlist %1 names no DV video (%2 %3 read).</source>
        <translation>La liste de lecture %1 ne désigne aucune vidéo DV (%2 %3).</translation>
    </message>
    <message>
        <source>entry</source>
        <comment>(1 entry read)</comment>
        <translation>entrée lue</translation>
    </message>
    <message>
        <source>entries</source>
        <comment>(2 entries read)</comment>
        <translation>entrées lues</translation>
    </message>
</context>
<context>
    <name>FrameRateChoice</name>
    <message>
        <source>Do you want to change the frequency %1 from  %2 to %3 ?</source>
        <translation>Voulez-vous changer la fréquence %1 du fichier %2 en %3&#xa0;?</translation>
    </message>
    <message>
        <source>25 frames/sec (Pal)</source>
        <translation>25 images/s (Pal)</translation>
    </message>
    <message>
        <source>29.97 frames/sec (NTSC)</source>
        <translation>29,97 images/s (NTSC)</translation>
    </message>
    <message>
        <source>personalized</source>
        <translation>personnalisée</translation>
    </message>
</context>
<context>
    <name>FrameRateDialog</name>
    <message>
        <source>Fix the video framerate</source>
        <translation>Corriger la fréquence d&apos;images de la vidéo</translation>
    </message>
    <message>
        <source>Indicate the new framerate in frames/sec.
The audio frequency will remain unchanged.</source>
        <translation>Indiquez la nouvelle fréquence d&apos;images en images par seconde.
La fréquence audio restera inchangée.</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Fréquence d&apos;images</translation>
    </message>
    <message>
        <source>&amp;25 frames/sec (Pal)</source>
        <translation>&amp;25 images/s (PAL)</translation>
    </message>
    <message>
        <source>2&amp;9.97 frames/sec (NTSC)</source>
        <translation>2&amp;9,97 images/s (NTSC)</translation>
    </message>
    <message>
        <source>&amp;personalized</source>
        <translation>&amp;personnalisée</translation>
    </message>
    <message>
        <source>A decimal number of frames per second</source>
        <translation>Un nombre décimal d&apos;images par seconde</translation>
    </message>
    <message>
        <source>Personalized &amp;frequency</source>
        <translation>&amp;Fréquence personnalisée</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrompre</translation>
    </message>
</context>
<context>
    <name>FrameReadFailure</name>
    <message>
        <source>%1 ended at frame %2 of %3 while it was being read.</source>
        <translation>%1 s&apos;est terminé à l&apos;image %2 sur %3 pendant sa lecture.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>%1 could not be read at frame %2 of %3: %4</source>
        <translation>%1 n&apos;a pas pu être lu à l&apos;image %2 sur %3&#xa0;: %4</translation>
    </message>
</context>
<context>
    <name>FrameReport</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Le fichier ne contient aucune vidéo DV.</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Le fichier</translation>
    </message>
    <message>
        <source>None of its %1 frames could be read: the file is cut short.</source>
        <translation>Aucune de ses %1 images n&apos;a pu être lue&#xa0;: le fichier est tronqué.</translation>
    </message>
    <message>
        <source>The DV stream holds no frame.</source>
        <translation>Le flux DV ne contient aucune image.</translation>
    </message>
    <message>
        <source>None of its %1 frames could be read.</source>
        <translation>Aucune de ses %1 images n&apos;a pu être lue.</translation>
    </message>
    <message>
        <source>%1: the report could not be written.</source>
        <translation>%1&#xa0;: le rapport n&apos;a pas pu être écrit.</translation>
    </message>
</context>
<context>
    <name>GraphBuilds</name>
    <message>
        <source>&quot;%1&quot; asks no change of the dates: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne demande aucun changement des dates&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a datecode.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un datecode.</translation>
    </message>
    <message>
        <source>The scene file cannot be used. %1</source>
        <translation>Le fichier de scènes est inutilisable. %1</translation>
    </message>
    <message>
        <source>The video has no frame rate to find its scenes by.</source>
        <translation>La vidéo n&apos;a pas de fréquence d&apos;images permettant de situer ses scènes.</translation>
    </message>
    <message>
        <source>The scn file holds no scene: there is nothing to split.</source>
        <translation>Le fichier de scènes ne contient aucune scène&#xa0;: il n&apos;y a rien à découper.</translation>
    </message>
    <message>
        <source>The scene file holds no scene %1.</source>
        <translation>Le fichier de scènes ne contient pas de scène %1.</translation>
    </message>
</context>
<context>
    <name>InlayEditor</name>
    <message>
        <source>%F = name of file (without extension) 
%E = extension of file (in principle .avi)
%P = path of file
%D = datecode - %T = timecode
%C = codec - %U = duration
%I = dimension of image
%A = audio format </source>
        <translation>%F = nom du fichier (sans extension) 
%E = extension du fichier (en principe .avi)
%P = chemin du fichier
%D = datecode - %T = timecode
%C = codec - %U = durée
%I = dimensions de l&apos;image
%A = format audio </translation>
    </message>
    <message>
        <source>No border</source>
        <translation>Sans bordure</translation>
    </message>
    <message>
        <source>1 pixel</source>
        <translation>1 pixel</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Edit the inlay</source>
        <translation>Modifier l&apos;incrustation</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Datecode</source>
        <translation>Datecode</translation>
    </message>
    <message>
        <source>Timecode</source>
        <translation>Timecode</translation>
    </message>
    <message>
        <source>Personal text</source>
        <translation>Texte personnel</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The letter of the bold button, drawn bold.</extracomment>
        <translation>G</translation>
    </message>
    <message>
        <source>I</source>
        <extracomment>The letter of the italic button, drawn italic.</extracomment>
        <translation>I</translation>
    </message>
    <message>
        <source>U</source>
        <extracomment>The letter of the underline button, drawn underlined.</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Position and time</source>
        <translation>Position et durée d&apos;affichage</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titre</translation>
    </message>
    <message>
        <source>permanently</source>
        <translation>en permanence</translation>
    </message>
    <message>
        <source>once</source>
        <translation>une fois</translation>
    </message>
    <message>
        <source>on each new scene</source>
        <translation>à chaque nouvelle scène</translation>
    </message>
    <message>
        <source>on each new day</source>
        <translation>à chaque nouveau jour</translation>
    </message>
    <message>
        <source>Duration (s)</source>
        <translation>Durée (s)</translation>
    </message>
</context>
<context>
    <name>InlayFilter</name>
    <message>
        <source>The overlay filter has no picture format.</source>
        <translation>Le filtre d&apos;incrustation n&apos;a pas de format d&apos;image.</translation>
    </message>
    <message>
        <source>The overlay filter cannot take pictures of this size.</source>
        <translation>Le filtre d&apos;incrustation n&apos;accepte pas les images de cette taille.</translation>
    </message>
    <message>
        <source>Out of memory in the overlay filter.</source>
        <translation>Mémoire insuffisante dans le filtre d&apos;incrustation.</translation>
    </message>
    <message>
        <source>A picture given to the overlay filter is too short.</source>
        <translation>Une image transmise au filtre d&apos;incrustation est trop courte.</translation>
    </message>
    <message>
        <source>The overlay filter could not write its picture.</source>
        <translation>Le filtre d&apos;incrustation n&apos;a pas pu écrire son image.</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Split in scenes</source>
        <translation>Découper en scènes</translation>
    </message>
    <message>
        <source>To create a scn file by cutting the video 
at regular intervals, indicate the &amp;duration in seconds:</source>
        <translation>Pour créer un fichier de scènes en découpant la vidéo 
à intervalles réguliers, indiquez la &amp;durée en secondes&#xa0;:</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrompre</translation>
    </message>
</context>
<context>
    <name>ItemInfo</name>
    <message>
        <source>%1: not a readable AVI or DV file.</source>
        <translation>%1&#xa0;: ce n&apos;est pas un fichier AVI ou DV lisible.</translation>
    </message>
    <message>
        <source>%1 is cut short: none of its %2 frames could be read.</source>
        <translation>%1 est tronqué&#xa0;: aucune de ses %2 images n&apos;a pu être lue.</translation>
    </message>
    <message>
        <source>%1 is cut short: %2 of its %3 frames could be read.</source>
        <translation>%1 est tronqué&#xa0;: %2 de ses %3 images ont pu être lues.</translation>
    </message>
</context>
<context>
    <name>LibavContainerReader</name>
    <message>
        <source>The file is a %1 file with MPEG-2 video, such as HDV, not DV: Morvik reads DV only.</source>
        <translation>Le fichier est un fichier %1 contenant de la vidéo MPEG-2, comme le HDV, et non du DV : Morvik ne lit que le DV.</translation>
    </message>
    <message>
        <source>an unknown kind</source>
        <translation>d&apos;un type inconnu</translation>
    </message>
    <message>
        <source>The file is a %1 file with %2 video, not DV: Morvik reads DV only.</source>
        <translation>Le fichier est un fichier %1 contenant de la vidéo %2, et non du DV : Morvik ne lit que le DV.</translation>
    </message>
    <message>
        <source>The QuickTime file cannot be read: the index of its frames (its moov atom) is missing or damaged, as in a file cut short.</source>
        <translation>Le fichier QuickTime ne peut pas être lu : l&apos;index de ses images (son atome moov) est absent ou endommagé, comme dans un fichier tronqué.</translation>
    </message>
    <message>
        <source>The Matroska file cannot be read: its header is damaged.</source>
        <translation>Le fichier Matroska ne peut pas être lu : son en-tête est endommagé.</translation>
    </message>
    <message>
        <source>The %1 file cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>The %1 file has no video track.</source>
        <translation>Le fichier %1 ne contient aucune piste vidéo.</translation>
    </message>
    <message>
        <source>The %1 file stores its frames in laced or compressed blocks, which Morvik does not read.</source>
        <translation>Le fichier %1 stocke ses images dans des blocs groupés (lacing) ou compressés, que Morvik ne lit pas.</translation>
    </message>
    <message>
        <source>The %1 file holds no whole DV frame.</source>
        <translation>Le fichier %1 ne contient aucune image DV complète.</translation>
    </message>
    <message>
        <source>The first frame of the %1 file cannot be read.</source>
        <translation>La première image du fichier %1 ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The video of the %1 file is no DV of 25 Mbit/s: its frames have %2 bytes.</source>
        <translation>La vidéo du fichier %1 n&apos;est pas du DV à 25 Mbit/s : ses images font %2 octets.</translation>
    </message>
    <message>
        <source>Chunk %1 is past the end of its track.</source>
        <translation>Le bloc %1 se trouve au-delà de la fin de sa piste.</translation>
    </message>
    <message>
        <source>The buffer is too small for chunk %1.</source>
        <translation>La mémoire tampon est trop petite pour le bloc %1.</translation>
    </message>
    <message>
        <source>Chunk %1 cannot be read: %2</source>
        <translation>Le bloc %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The %1 file ends inside chunk %2.</source>
        <translation>Le fichier %1 se termine au milieu du bloc %2.</translation>
    </message>
</context>
<context>
    <name>LibavLog</name>
    <message>
        <source>1 damaged block was concealed in %1.</source>
        <translation>1 bloc endommagé a été masqué dans %1.</translation>
    </message>
    <message>
        <source>%1 damaged blocks were concealed in %2.</source>
        <translation>%1 blocs endommagés ont été masqués dans %2.</translation>
    </message>
    <message>
        <source>FFmpeg reported 1 other problem with %1.</source>
        <translation>FFmpeg a signalé 1 autre problème avec %1.</translation>
    </message>
    <message>
        <source>FFmpeg reported %1 other problems with %2.</source>
        <translation>FFmpeg a signalé %1 autres problèmes avec %2.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>morvik: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.
Start it from a desktop session, or work without a window:
  morvik --batch ARG...       runs the window&apos;s command line headless (see morvik --help)
  morvik --info FILE.avi...   tells what is read from each video
</source>
        <translation>morvik: la fenêtre a besoin d&apos;un affichage, et ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini.
Lancez le programme depuis une session de bureau, ou travaillez sans fenêtre :
  morvik --batch ARG...       exécute la ligne de commande de la fenêtre sans interface (voir morvik --help)
  morvik --info FILE.avi...   indique ce qui est lu dans chaque vidéo
</translation>
    </message>
    <message>
        <source>--set needs NAME=VALUE after it (see morvik --help).</source>
        <translation>--set attend NAME=VALUE à sa suite (voir morvik --help).</translation>
    </message>
    <message>
        <source>--prefs needs the preferences file after it.</source>
        <translation>--prefs attend le fichier de préférences à sa suite.</translation>
    </message>
    <message>
        <source>--prefs %1: &quot;%2&quot; is no preference key; it is passed over</source>
        <translation>--prefs %1 : « %2 » n&apos;est pas une clé de préférence ; elle est ignorée</translation>
    </message>
    <message>
        <source>%1 is no option of %2 (see morvik --help)</source>
        <translation>%1 n&apos;est pas une option de %2 (voir morvik --help)</translation>
    </message>
    <message>
        <source>%1 needs at least one file</source>
        <translation>%1 attend au moins un fichier</translation>
    </message>
    <message>
        <source>--thumbnail takes -s SIZE FILE OUTPUT.png (see morvik --help)</source>
        <translation>--thumbnail attend -s SIZE FILE OUTPUT.png (voir morvik --help)</translation>
    </message>
    <message>
        <source>-s %1: the size is a positive number of pixels</source>
        <translation>-s %1 : la taille est un nombre positif de pixels</translation>
    </message>
    <message>
        <source>no thumbnail of %1: %2</source>
        <translation>pas de miniature pour %1 : %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>--completion takes bash or zsh</source>
        <translation>--completion attend bash ou zsh</translation>
    </message>
    <message>
        <source>%1 gives its preferences to a --batch or --info run alone (morvik --batch %1 ... ARG...).</source>
        <translation>%1 ne donne ses préférences qu&apos;à un traitement --batch ou --info (morvik --batch %1 ... ARG...).</translation>
    </message>
    <message>
        <source>%1 is no option of morvik (see morvik --help).</source>
        <translation>%1 n&apos;est pas une option de morvik (voir morvik --help).</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
</context>
<context>
    <name>MarkedTrackBar</name>
    <message>
        <source>Red under the bar: damaged frames; yellow over it: a new recording starts</source>
        <translation>En rouge sous la barre&#xa0;: images endommagées&#xa0;; en jaune au-dessus&#xa0;: début d&apos;un nouvel enregistrement</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>the header of stream %1 holds %2 of its %3 bytes</source>
        <translation>l&apos;en-tête du flux %1 ne contient que %2 de ses %3 octets</translation>
    </message>
    <message>
        <source>its header gives no frame rate (rate %1 over scale %2)</source>
        <translation>son en-tête n&apos;indique aucune fréquence d&apos;images (rate %1 / scale %2)</translation>
    </message>
    <message>
        <source>its header gives %1 frames a second (rate %2 over scale %3), which no video has</source>
        <translation>son en-tête indique %1 images par seconde (rate %2 / scale %3), ce qu&apos;aucune vidéo n&apos;a</translation>
    </message>
    <message>
        <source>its format holds no picture description</source>
        <translation>son format ne contient aucune description d&apos;image</translation>
    </message>
    <message>
        <source>its picture would be %1 x %2 pixels</source>
        <translation>son image ferait %1 x %2 pixels</translation>
    </message>
    <message>
        <source>The DV stream holds no frame.</source>
        <translation>Le flux DV ne contient aucune image.</translation>
    </message>
    <message>
        <source>The first DV frame is damaged: it holds %1 bytes, where a DV frame holds %2 or %3.</source>
        <translation>La première image DV est endommagée&#xa0;: elle contient %1 octets, alors qu&apos;une image DV en contient %2 ou %3.</translation>
    </message>
    <message>
        <source>The first DV frame cannot be read. %1</source>
        <translation>La première image DV ne peut pas être lue. %1</translation>
    </message>
    <message>
        <source>The video stream cannot be read: %1.</source>
        <translation>Le flux vidéo ne peut pas être lu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The %1 file has no video or sound stream that can be read.</source>
        <translation>Le fichier %1 ne contient aucun flux vidéo ou sonore lisible.</translation>
    </message>
</context>
<context>
    <name>MenusAndToolBars</name>
    <message>
        <source>Open files</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>Change the Video</source>
        <translation>Modifier la vidéo</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Scènes</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>Trier la liste</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Tool bars</source>
        <translation>Barres d&apos;outils</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Sound pairs</source>
        <translation>Paires stéréo</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Inlay</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>The help menu.</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menu</translation>
    </message>
</context>
<context>
    <name>MimeAssociations</name>
    <message>
        <source>The list of your applications for file types (%1) could not be read: %2.</source>
        <translation>Impossible de lire la liste de vos applications par type de fichier (%1)&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Impossible de créer le dossier de %1.</translation>
    </message>
</context>
<context>
    <name>Mp4TrackFlags</name>
    <message>
        <source>The new file could not be opened again: %1</source>
        <translation>Le nouveau fichier n&apos;a pas pu être rouvert : %1</translation>
    </message>
    <message>
        <source>The new file has no readable movie header.</source>
        <translation>Le nouveau fichier n&apos;a pas d&apos;en-tête de film lisible.</translation>
    </message>
    <message>
        <source>The new file&apos;s movie header could not be read.</source>
        <translation>L&apos;en-tête de film du nouveau fichier n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The new file could not be written: %1</source>
        <translation>Le nouveau fichier n&apos;a pas pu être écrit : %1</translation>
    </message>
</context>
<context>
    <name>NameTemplates</name>
    <message>
        <source>%1 could not be renamed to %2: %3</source>
        <translation>Impossible de renommer %1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 could not follow its video to %2: %3</source>
        <translation>%1 n&apos;a pas pu suivre sa vidéo vers %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Old creation date: </source>
        <translation>Ancienne date de création&#xa0;: </translation>
    </message>
    <message>
        <source>Old modified date:  </source>
        <translation>Ancienne date de modification&#xa0;:  </translation>
    </message>
    <message>
        <source>New date : </source>
        <translation>Nouvelle date&#xa0;: </translation>
    </message>
    <message>
        <source>Do you really want to modify the dates of the file &apos;%1&apos;</source>
        <translation>Voulez-vous vraiment modifier les dates du fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Do you really want to change the dates of this file?</source>
        <translation>Voulez-vous vraiment changer les dates de ce fichier&#xa0;?</translation>
    </message>
</context>
<context>
    <name>OfficeTable</name>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Aucun dossier temporaire pour le classeur&#xa0;: %1</translation>
    </message>
    <message>
        <source>The workbook could not be started in %1.</source>
        <translation>Impossible de commencer le classeur dans %1.</translation>
    </message>
    <message>
        <source>The workbook could not be made: %1.</source>
        <translation>Impossible de créer le classeur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The workbook made in %1 could not be read: %2</source>
        <translation>Impossible de lire le classeur créé dans %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>PathEdit</name>
    <message>
        <source>Choose the folder</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Choose the program</source>
        <translation>Choisir le programme</translation>
    </message>
</context>
<context>
    <name>PlayerMessages</name>
    <message>
        <source>&lt;br&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;i&gt;&lt;SIZE 14&gt;Video not available&lt;/size&gt;&lt;/i&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;i&gt;&lt;SIZE 14&gt;Vidéo non disponible&lt;/size&gt;&lt;/i&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>The file&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</source>
        <translation>Le fichier&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</translation>
    </message>
    <message>
        <source>There is no decoder on your system (FFmpeg) that can decompress the&lt;br&gt;&lt;B&gt;&lt;COLOR BLUE&gt;codec </source>
        <translation>Aucun décodeur de votre système (FFmpeg) ne peut décompresser le&lt;br&gt;&lt;B&gt;&lt;COLOR BLUE&gt;codec </translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;is not found.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;est introuvable.</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems to have a non standard DV codec.&lt;br&gt;To show the video, try to change the codec &quot;%s&quot; to &quot;dvsd&quot;.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;semble utiliser un codec DV non standard.&lt;br&gt;Pour afficher la vidéo, essayez de remplacer le codec « %s » par « dvsd ».</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;has only audio streams</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ne contient que des flux audio</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems not to be a correct AVI file.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ne semble pas être un fichier AVI valide.</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;seems not to be a correct DV file.</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ne semble pas être un fichier DV valide.</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;You can play the Audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Vous pouvez lire le son&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Unknown audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Format audio inconnu&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;No Audio&lt;/i&gt;</source>
        <translation>&lt;/COLOR&gt;&lt;/B&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;Pas de son&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Temporary break of the video&lt;br&gt;to execute a command&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</source>
        <translation>Interruption temporaire de la vidéo&lt;br&gt;pour exécuter une commande&lt;br&gt;&lt;br&gt;&lt;b&gt;&lt;color blue&gt;</translation>
    </message>
    <message>
        <source>Please tell Quenlor that occured the failure: Error in AfficherCode</source>
        <translation>Veuillez signaler à Quenlor que l&apos;erreur suivante s&apos;est produite : Error in AfficherCode</translation>
    </message>
    <message>
        <source>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;could not be read to its end:&lt;br&gt;</source>
        <translation>&lt;/color&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;n&apos;a pas pu être lu jusqu&apos;au bout :&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>PlayerRenderers</name>
    <message>
        <source>The video window has no picture format.</source>
        <translation>La fenêtre vidéo n&apos;a pas de format d&apos;image.</translation>
    </message>
</context>
<context>
    <name>PlayerStatus</name>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source> mono</source>
        <translation> mono</translation>
    </message>
    <message>
        <source> stereo</source>
        <translation> stéréo</translation>
    </message>
    <message>
        <source> 3  channels</source>
        <translation> 3  canaux</translation>
    </message>
    <message>
        <source> stereo(2x)</source>
        <translation> stéréo(2x)</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source> %1  channels</source>
        <translation> %1  canaux</translation>
    </message>
    <message>
        <source> bytes/s</source>
        <translation> octets/s</translation>
    </message>
</context>
<context>
    <name>QtSoundDevice</name>
    <message>
        <source>No sound output found: videos play without sound. Is the sound server running?</source>
        <translation>Aucune sortie son trouvée&#xa0;: les vidéos sont lues sans son. Le serveur de son est-il lancé&#xa0;?</translation>
    </message>
    <message>
        <source>The sound output %1 cannot play %2 Hz on %3 channels: videos play without sound.</source>
        <translation>La sortie son %1 ne peut pas lire %2&#xa0;Hz sur %3 canaux&#xa0;: les vidéos sont lues sans son.</translation>
    </message>
    <message>
        <source>The sound output %1 could not be opened: videos play without sound. Check the sound settings.</source>
        <translation>Impossible d&apos;ouvrir la sortie son %1&#xa0;: les vidéos sont lues sans son. Vérifiez les paramètres du son.</translation>
    </message>
</context>
<context>
    <name>RawDvReader</name>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>The file is no DV file: it does not begin with the header of a DV frame.</source>
        <translation>Le fichier n&apos;est pas un fichier DV&#xa0;: il ne commence pas par l&apos;en-tête d&apos;une image DV.</translation>
    </message>
    <message>
        <source>The file holds no whole DV frame: it has %1 bytes, and a %2 frame has %3.</source>
        <translation>Le fichier ne contient aucune image DV complète&#xa0;: il fait %1 octets, alors qu&apos;une image en %2 en fait %3.</translation>
    </message>
    <message>
        <source>The file is no DV file: its first frame has no second DIF sequence.</source>
        <translation>Le fichier n&apos;est pas un fichier DV&#xa0;: sa première image n&apos;a pas de deuxième séquence DIF.</translation>
    </message>
    <message>
        <source>The file is DVCPRO HD, not DV: Morvik reads DV of 25 Mbit/s only.</source>
        <translation>Le fichier est en DVCPRO HD, et non en DV&#xa0;: Morvik ne lit que le DV à 25 Mbit/s.</translation>
    </message>
    <message>
        <source>The file is DVCPRO50, not DV: Morvik reads DV of 25 Mbit/s only.</source>
        <translation>Le fichier est en DVCPRO50, et non en DV&#xa0;: Morvik ne lit que le DV à 25 Mbit/s.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Le fichier ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Frame %1 is past the end of the DV file.</source>
        <translation>L&apos;image %1 se trouve après la fin du fichier DV.</translation>
    </message>
    <message>
        <source>The buffer is too small for a DV frame.</source>
        <translation>Le tampon est trop petit pour une image DV.</translation>
    </message>
    <message>
        <source>Frame %1 cannot be read: %2</source>
        <translation>L&apos;image %1 ne peut pas être lue&#xa0;: %2</translation>
    </message>
    <message>
        <source>The DV file ends inside frame %1.</source>
        <translation>Le fichier DV se termine au milieu de l&apos;image %1.</translation>
    </message>
</context>
<context>
    <name>ReadOnlyFile</name>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>Le fichier ne peut pas être ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file.</source>
        <translation>C&apos;est un tube nommé, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>C&apos;est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>C&apos;est un périphérique, pas un fichier.</translation>
    </message>
</context>
<context>
    <name>RecordingCopy</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Le fichier ne contient aucune vidéo DV.</translation>
    </message>
    <message>
        <source>Frames %1 to %2 are not in the video.</source>
        <translation>Les images %1 à %2 ne font pas partie de la vidéo.</translation>
    </message>
    <message>
        <source>None of frames %1 to %2 is a whole DV frame.</source>
        <translation>Aucune des images %1 à %2 n&apos;est une image DV complète.</translation>
    </message>
</context>
<context>
    <name>RecordingSplit</name>
    <message>
        <source>&quot;%1&quot; names no container to split into: give mp4 or mkv, or nothing to keep the frames as they are.</source>
        <translation>«&#xa0;%1&#xa0;» ne désigne aucun conteneur pour le découpage&#xa0;: indiquez mp4 ou mkv, ou rien pour garder les images telles quelles.</translation>
    </message>
    <message>
        <source>Splitting %1: recording %2 of %3, %4</source>
        <translation>Découpage de %1&#xa0;: enregistrement %2 sur %3, %4</translation>
    </message>
</context>
<context>
    <name>RiffReport</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Le fichier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>c&apos;est un tube nommé, pas un fichier</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>c&apos;est un périphérique, pas un fichier</translation>
    </message>
</context>
<context>
    <name>RiffReportWindow</name>
    <message>
        <source>Rich text files (*.rtf)</source>
        <translation>Fichiers texte enrichi (*.rtf)</translation>
    </message>
    <message>
        <source>Txt files(*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Log files (*.log)</source>
        <translation>Fichiers journaux (*.log)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Analyse an AVI file</source>
        <translation>Analyser un fichier AVI</translation>
    </message>
    <message>
        <source>rich text</source>
        <translation>texte enrichi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save a  LOG file...</source>
        <translation>Enregistrer un fichier journal...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Header of the file %1</source>
        <translation>En-tête du fichier %1</translation>
    </message>
</context>
<context>
    <name>RunSettings</name>
    <message>
        <source>the container of Export for sharing</source>
        <translation>le conteneur de « Exporter pour le partage »</translation>
    </message>
    <message>
        <source>its H.264 quality (x264&apos;s CRF: lower is better)</source>
        <translation>sa qualité H.264 (CRF de x264 : plus bas est meilleur)</translation>
    </message>
    <message>
        <source>its encoding speed (x264&apos;s preset)</source>
        <translation>sa vitesse d&apos;encodage (preset de x264)</translation>
    </message>
    <message>
        <source>the inlay burnt into its picture</source>
        <translation>l&apos;incrustation gravée dans son image</translation>
    </message>
    <message>
        <source>its picture widened to square pixels</source>
        <translation>son image élargie en pixels carrés</translation>
    </message>
    <message>
        <source>what the inlay shows</source>
        <translation>ce que montre l&apos;incrustation</translation>
    </message>
    <message>
        <source>when it shows: always, once, at each scene, at each new day</source>
        <translation>quand elle apparaît : toujours, une fois, à chaque scène, à chaque nouveau jour</translation>
    </message>
    <message>
        <source>the seconds it stays when timed</source>
        <translation>les secondes pendant lesquelles elle reste quand elle est minutée</translation>
    </message>
    <message>
        <source>the date pattern of its first line</source>
        <translation>le format de date de sa première ligne</translation>
    </message>
    <message>
        <source>the date pattern of its second line</source>
        <translation>le format de date de sa deuxième ligne</translation>
    </message>
    <message>
        <source>the first line of a text inlay</source>
        <translation>la première ligne d&apos;une incrustation de texte</translation>
    </message>
    <message>
        <source>the second line of a text inlay</source>
        <translation>la deuxième ligne d&apos;une incrustation de texte</translation>
    </message>
    <message>
        <source>how its lines sit</source>
        <translation>la disposition de ses lignes</translation>
    </message>
    <message>
        <source>its position across, in thousandths of the width</source>
        <translation>sa position horizontale, en millièmes de la largeur</translation>
    </message>
    <message>
        <source>its position down, in thousandths of the height</source>
        <translation>sa position verticale, en millièmes de la hauteur</translation>
    </message>
    <message>
        <source>the outline of its letters, in pixels</source>
        <translation>le contour de ses lettres, en pixels</translation>
    </message>
    <message>
        <source>the font family of its letters</source>
        <translation>la famille de police de ses lettres</translation>
    </message>
    <message>
        <source>the size of its letters, in points</source>
        <translation>la taille de ses lettres, en points</translation>
    </message>
    <message>
        <source>the colour of its letters</source>
        <translation>la couleur de ses lettres</translation>
    </message>
    <message>
        <source>its letters in bold</source>
        <translation>ses lettres en gras</translation>
    </message>
    <message>
        <source>its letters in italics</source>
        <translation>ses lettres en italique</translation>
    </message>
    <message>
        <source>the name template of Rename</source>
        <translation>le modèle de nom de « Renommer »</translation>
    </message>
    <message>
        <source>the date pattern of %D in it</source>
        <translation>le format de date de %D dans ce modèle</translation>
    </message>
    <message>
        <source>the pattern of what Add datecode puts in the name</source>
        <translation>le format de ce que « Ajouter le datecode » met dans le nom</translation>
    </message>
    <message>
        <source>the pattern of what Add timecode puts in the name</source>
        <translation>le format de ce que « Ajouter le timecode » met dans le nom</translation>
    </message>
    <message>
        <source>the name template of Split in recordings (no extension)</source>
        <translation>le modèle de nom de « Découper en enregistrements » (sans extension)</translation>
    </message>
    <message>
        <source>split at the scenes of the scn file where one exists</source>
        <translation>découper aux scènes du fichier de scènes, s&apos;il existe</translation>
    </message>
    <message>
        <source>what Export the catalogue writes: CSV, a spreadsheet or a text document</source>
        <translation>ce qu&apos;écrit « Exporter le catalogue » : CSV, un classeur ou un document texte</translation>
    </message>
    <message>
        <source>the folder new files are written to</source>
        <translation>le dossier dans lequel les nouveaux fichiers sont écrits</translation>
    </message>
    <message>
        <source>new files beside their video instead</source>
        <translation>les nouveaux fichiers plutôt à côté de leur vidéo</translation>
    </message>
    <message>
        <source>the date pattern of the list and the text exports</source>
        <translation>le format de date de la liste et des exports texte</translation>
    </message>
    <message>
        <source>the AVI type Rewrap writes</source>
        <translation>le type d&apos;AVI qu&apos;écrit « Réencapsuler »</translation>
    </message>
    <message>
        <source>what Extract audio makes of two stereo pairs: one four-channel WAV, or two stereo WAVs</source>
        <translation>ce que « Extraire l&apos;audio » fait de deux paires stéréo : un WAV à quatre canaux, ou deux WAV stéréo</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <source>on or off</source>
        <translation>on ou off</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>un nombre entier de %1 à %2</translation>
    </message>
    <message>
        <source>any text</source>
        <translation>n&apos;importe quel texte</translation>
    </message>
    <message>
        <source>a text that is not empty</source>
        <translation>un texte non vide</translation>
    </message>
    <message>
        <source>an existing folder</source>
        <translation>un dossier existant</translation>
    </message>
    <message>
        <source>a colour as #rrggbb or by its name (white, yellow…)</source>
        <translation>une couleur en #rrggbb ou par son nom (white, yellow…)</translation>
    </message>
    <message>
        <source>--set %1: %2 is no setting; the settings are %3 (see morvik --help).</source>
        <translation>--set %1 : %2 n&apos;est pas un paramètre ; les paramètres sont %3 (voir morvik --help).</translation>
    </message>
    <message>
        <source>--set %1: give the value after &quot;=&quot; (%1=VALUE, VALUE being %2).</source>
        <translation>--set %1 : indiquez la valeur après « = » (%1=VALUE, VALUE étant %2).</translation>
    </message>
    <message>
        <source>--set %1: %2 takes %3, and %4 is none.</source>
        <translation>--set %1 : %2 attend %3, et %4 n&apos;en est pas un.</translation>
    </message>
    <message>
        <source>--set %1: %2 takes %3.</source>
        <translation>--set %1 : %2 attend %3.</translation>
    </message>
    <message>
        <source>--prefs %1: the file cannot be read: %2</source>
        <translation>--prefs %1 : le fichier ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>--prefs %1: the file holds no section %2, where the preferences are.</source>
        <translation>--prefs %1 : le fichier ne contient pas de section %2, où se trouvent les préférences.</translation>
    </message>
</context>
<context>
    <name>SavePreferences</name>
    <message>
        <source>Do you really want to delete the Preferences of %s</source>
        <translation>Voulez-vous vraiment supprimer les préférences de %s</translation>
    </message>
    <message>
        <source>The preferences of %s have been deleted.</source>
        <translation>Les préférences de %s ont été supprimées.</translation>
    </message>
    <message>
        <source>The preferences of %s were not found on your system.</source>
        <translation>Les préférences de %s sont introuvables sur votre système.</translation>
    </message>
</context>
<context>
    <name>SavePreferencesDialog</name>
    <message>
        <source>&lt;br&gt;&lt;size 10&gt;&lt;i&gt;Do you want to save your preferences and find them again on next start?&lt;br&gt;&lt;br&gt;Click on your choice:&lt;/i&gt;&lt;br&gt;&lt;br&gt;* either to save them in your configuration folder (normal mode).&lt;br&gt;* either to save them in a file beside the program (portable mode).&lt;br&gt;* either not to save them. In the last case, all preferences will be lost, and the default values will be loaded on the next start.&lt;br&gt;&lt;/size&gt;</source>
        <extracomment>Rich text of the program&apos;s tag language: keep every tag; &quot;&lt;size 10&gt;&quot; is replaced by the size shown.</extracomment>
        <translation>&lt;br&gt;&lt;size 10&gt;&lt;i&gt;Voulez-vous enregistrer vos préférences pour les retrouver au prochain démarrage&#xa0;?&lt;br&gt;&lt;br&gt;Cliquez sur votre choix&#xa0;:&lt;/i&gt;&lt;br&gt;&lt;br&gt;* les enregistrer dans votre dossier de configuration (mode normal)&#xa0;;&lt;br&gt;* les enregistrer dans un fichier à côté du programme (mode portable)&#xa0;;&lt;br&gt;* ne pas les enregistrer. Dans ce dernier cas, toutes les préférences seront perdues et les valeurs par défaut seront chargées au prochain démarrage.&lt;br&gt;&lt;/size&gt;</translation>
    </message>
    <message>
        <source>Saving the preferences of Morvik</source>
        <translation>Enregistrement des préférences de Morvik</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Portable</source>
        <translation>&amp;Portable</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Aucun</translation>
    </message>
    <message>
        <source>Keep nothing: the next start has the default settings</source>
        <translation>Ne rien conserver&#xa0;: le prochain démarrage utilisera les paramètres par défaut</translation>
    </message>
    <message>
        <source>Save them in %1</source>
        <translation>Les enregistrer dans %1</translation>
    </message>
</context>
<context>
    <name>SceneCommands</name>
    <message>
        <source>The scene file cannot be used. %1</source>
        <translation>Le fichier de scènes est inutilisable. %1</translation>
    </message>
    <message>
        <source>The scn file holds no scene: there is nothing to export.</source>
        <translation>Le fichier de scènes ne contient aucune scène&#xa0;: il n&apos;y a rien à exporter.</translation>
    </message>
    <message>
        <source>The scene list holds no scene: there is nothing to export.</source>
        <translation>La liste des scènes ne contient aucune scène&#xa0;: il n&apos;y a rien à exporter.</translation>
    </message>
</context>
<context>
    <name>SceneEditing</name>
    <message>
        <source>Do you want to save the scenes in the scn file associated with %1?<byte value="xd"/>
If no, then all changes will be lost.</source>
        <translation>Voulez-vous enregistrer les scènes dans le fichier de scènes associé à %1&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ScenePanel</name>
    <message>
        <source>Scenes Editor</source>
        <translation>Éditeur de scènes</translation>
    </message>
    <message>
        <source>Datecode of the first frame</source>
        <translation>Datecode de la première image</translation>
    </message>
    <message>
        <source>Timecode of the first frame</source>
        <translation>Timecode de la première image</translation>
    </message>
    <message>
        <source>Position of the first frame</source>
        <translation>Position de la première image</translation>
    </message>
    <message>
        <source>Click to edit the title</source>
        <translation>Cliquez pour modifier le titre</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>Scène %1</translation>
    </message>
    <message>
        <source>Duration %1</source>
        <translation>Durée %1</translation>
    </message>
</context>
<context>
    <name>Scenes</name>
    <message>
        <source>Error in the scn file</source>
        <translation>Erreur dans le fichier de scènes</translation>
    </message>
    <message>
        <source>Unique Scene</source>
        <translation>Scène unique</translation>
    </message>
    <message>
        <source>representing a video not yet analyzed</source>
        <translation>représentant une vidéo pas encore analysée</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
</context>
<context>
    <name>ScnFile</name>
    <message>
        <source>A scene file holds at most %1 scenes: &quot;%2&quot; holds the first %1 only.</source>
        <translation>Un fichier de scènes contient au plus %1 scènes&#xa0;: «&#xa0;%2&#xa0;» ne contient que les %1 premières.</translation>
    </message>
    <message>
        <source>The scene file ends before its first scene is whole.</source>
        <translation>Le fichier de scènes se termine avant que sa première scène soit complète.</translation>
    </message>
    <message>
        <source>The scene file ends inside scene %1.</source>
        <translation>Le fichier de scènes se termine au milieu de la scène %1.</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file is damaged: its record does not read as one.</source>
        <translation>La scène %1 du fichier de scènes est endommagée&#xa0;: son entrée n&apos;a pas la forme attendue.</translation>
    </message>
    <message>
        <source>The file is no scene file: it does not begin as one.</source>
        <translation>Ce fichier n&apos;est pas un fichier de scènes&#xa0;: il ne commence pas comme tel.</translation>
    </message>
    <message>
        <source>The scene file holds no scene.</source>
        <translation>Le fichier de scènes ne contient aucune scène.</translation>
    </message>
    <message>
        <source>Scene 1 of the scene file ends at frame %1, before the video begins.</source>
        <translation>La scène 1 du fichier de scènes se termine à l&apos;image %1, avant le début de la vidéo.</translation>
    </message>
    <message>
        <source>The scene file claims %1 scenes, where its %2 bytes hold at most %3.</source>
        <translation>Le fichier de scènes annonce %1 scènes, alors que ses %2 octets en contiennent au plus %3.</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file runs from frame %2 for %3 frames, where the scenes before it end at frame %4: the scenes are out of order.</source>
        <translation>La scène %1 du fichier de scènes commence à l&apos;image %2 et dure %3 images, alors que les scènes précédentes se terminent à l&apos;image %4&#xa0;: les scènes ne sont pas dans l&apos;ordre.</translation>
    </message>
    <message>
        <source>Cannot open the scene file &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier de scènes «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>The scene file &quot;%1&quot; is not a file.</source>
        <translation>Le fichier de scènes «&#xa0;%1&#xa0;» n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The scene file &quot;%1&quot; is too large to be one.</source>
        <translation>Le fichier de scènes «&#xa0;%1&#xa0;» est trop volumineux pour un fichier de scènes.</translation>
    </message>
    <message>
        <source>it is shorter than it was</source>
        <translation>il est plus court qu&apos;auparavant</translation>
    </message>
    <message>
        <source>Cannot read the scene file &quot;%1&quot;: %2</source>
        <translation>Impossible de lire le fichier de scènes «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Scene %1 of the scene file ends at frame %2, past the end of the video, which has %3 frames.</source>
        <translation>La scène %1 du fichier de scènes se termine à l&apos;image %2, après la fin de la vidéo, qui compte %3 images.</translation>
    </message>
</context>
<context>
    <name>Script</name>
    <message>
        <source>The script &quot;%1&quot; does not exist.</source>
        <translation>Le script « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The script %1 was not run: %2</source>
        <translation>Le script %1 n&apos;a pas été exécuté : %2</translation>
    </message>
    <message>
        <source>The script %1 is already running: a script cannot run itself, directly or through other scripts.</source>
        <translation>Le script %1 est déjà en cours d&apos;exécution : un script ne peut pas s&apos;exécuter lui-même, directement ou par l&apos;intermédiaire d&apos;autres scripts.</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Example: %1</source>
        <translation>Exemple&#xa0;: %1</translation>
    </message>
    <message>
        <source>Open with...</source>
        <translation>Ouvrir avec...</translation>
    </message>
    <message>
        <source>Open with %1</source>
        <translation>Ouvrir avec %1</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Préférences</translation>
    </message>
    <message>
        <source>F&amp;ormats</source>
        <translation>F&amp;ormats</translation>
    </message>
    <message>
        <source>Fol&amp;ders</source>
        <translation>&amp;Dossiers</translation>
    </message>
    <message>
        <source>F&amp;iles</source>
        <translation>F&amp;ichiers</translation>
    </message>
    <message>
        <source>D&amp;V</source>
        <translation>D&amp;V</translation>
    </message>
    <message>
        <source>S&amp;haring</source>
        <translation>Pa&amp;rtage</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close the settings panel</source>
        <translation>Fermer le panneau des paramètres</translation>
    </message>
    <message>
        <source>&amp;Select when opening</source>
        <translation>&amp;Sélectionner à l&apos;ouverture</translation>
    </message>
    <message>
        <source>Save the play&amp;list when quit</source>
        <translation>Enregistrer la &amp;liste de lecture en quittant</translation>
    </message>
    <message>
        <source>Shortcut in &quot;&amp;Open with&quot;...</source>
        <translation>Raccourci dans «&#xa0;O&amp;uvrir avec&#xa0;»...</translation>
    </message>
    <message>
        <source>Offer Morvik in the file manager&apos;s &quot;Open with&quot; menu for AVI files</source>
        <translation>Proposer Morvik dans le menu «&#xa0;Ouvrir avec&#xa0;» du gestionnaire de fichiers pour les fichiers AVI</translation>
    </message>
    <message>
        <source>D&amp;einterlace the video</source>
        <translation>Désentrelac&amp;er la vidéo</translation>
    </message>
    <message>
        <source>How to save the preferences when quit</source>
        <translation>Enregistrement des préférences en quittant</translation>
    </message>
    <message>
        <source>&amp;Normal Mode (configuration file)</source>
        <translation>Mode &amp;normal (fichier de configuration)</translation>
    </message>
    <message>
        <source>Porta&amp;ble Mode ( USB key)</source>
        <translation>Mode porta&amp;ble (clé USB)</translation>
    </message>
    <message>
        <source>Do not save &amp;when quit</source>
        <translation>Ne pas enregistrer en &amp;quittant</translation>
    </message>
    <message>
        <source>The preferences are lost when the program ends</source>
        <translation>Les préférences sont perdues à la fermeture du programme</translation>
    </message>
    <message>
        <source>The preferences are kept in %1</source>
        <translation>Les préférences sont conservées dans %1</translation>
    </message>
    <message>
        <source>S&amp;ave the preferences now</source>
        <translation>Enregistrer les préférences &amp;maintenant</translation>
    </message>
    <message>
        <source>Save the current preferences into their configuration file.</source>
        <translation>Enregistrer les préférences actuelles dans leur fichier de configuration.</translation>
    </message>
    <message>
        <source>Delete the p&amp;references</source>
        <translation>Supprimer les préféren&amp;ces</translation>
    </message>
    <message>
        <source>Delete the configuration file of the preferences.
At next start, the application will be launched with default settings.</source>
        <translation>Supprimer le fichier de configuration des préférences.
Au prochain démarrage, l&apos;application sera lancée avec les paramètres par défaut.</translation>
    </message>
    <message>
        <source>Choose a format, or type one: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss, t, tt, am/pm and &apos;quoted text&apos;</source>
        <translation>Choisissez un format, ou saisissez-en un&#xa0;: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss, t, tt, am/pm et &apos;texte entre apostrophes&apos;</translation>
    </message>
    <message>
        <source>Datecodes on show</source>
        <translation>Datecodes affichés</translation>
    </message>
    <message>
        <source>Format to displa&amp;y the datecode:</source>
        <translation>Format d&apos;affic&amp;hage du datecode&#xa0;:</translation>
    </message>
    <message>
        <source>Add datecode, add timecode</source>
        <translation>Ajout du datecode, ajout du timecode</translation>
    </message>
    <message>
        <source>Format to &amp;add the datecode:</source>
        <translation>Format d&apos;&amp;ajout du datecode&#xa0;:</translation>
    </message>
    <message>
        <source>Datecode &amp;before the name</source>
        <translation>Date&amp;code avant le nom</translation>
    </message>
    <message>
        <source>&amp;Timecode before the name</source>
        <translation>&amp;Timecode avant le nom</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>%F the name, %E the extension, %D the datecode, %T the timecode, %C the codec, %I the picture, %A the sound, %U the duration</source>
        <translation>%F le nom, %E l&apos;extension, %D le datecode, %T le timecode, %C le codec, %I l&apos;image, %A le son, %U la durée</translation>
    </message>
    <message>
        <source>Te&amp;mplate for renaming</source>
        <translation>&amp;Modèle de renommage</translation>
    </message>
    <message>
        <source>Format for re&amp;naming:</source>
        <translation>Format de re&amp;nommage&#xa0;:</translation>
    </message>
    <message>
        <source>Defa&amp;ult</source>
        <translation>Par défa&amp;ut</translation>
    </message>
    <message>
        <source>Put back the usual formats of this tab</source>
        <translation>Rétablir les formats habituels de cet onglet</translation>
    </message>
    <message>
        <source>Default folder to op&amp;en videos</source>
        <translation>Dossier par défaut pour ouvrir l&amp;es vidéos</translation>
    </message>
    <message>
        <source>P&amp;referred folder ( open with F7)</source>
        <translation>Dossier préféré (ouvert avec F&amp;7)</translation>
    </message>
    <message>
        <source>Default folder for the P&amp;layLists </source>
        <translation>Dossier par défaut des &amp;listes de lecture </translation>
    </message>
    <message>
        <source>Convert in the &amp;same folder</source>
        <translation>Convertir dans le &amp;même dossier</translation>
    </message>
    <message>
        <source>Convert in the &amp;following folder:</source>
        <translation>Convertir dans le dossier s&amp;uivant&#xa0;:</translation>
    </message>
    <message>
        <source>Application launched with F&amp;3</source>
        <translation>Application lancée avec F&amp;3</translation>
    </message>
    <message>
        <source>Application lauched with F&amp;4</source>
        <translation>Application lancée avec F&amp;4</translation>
    </message>
    <message>
        <source>File Pelnix or similar launched with F&amp;2</source>
        <translation>Fichier Pelnix ou similaire lancé avec F&amp;2</translation>
    </message>
    <message>
        <source>&amp;Load Pelnix</source>
        <translation>&amp;Charger Pelnix</translation>
    </message>
    <message>
        <source>Split in recordings</source>
        <translation>Découper en enregistrements</translation>
    </message>
    <message>
        <source>Template for the recordings&apos; na&amp;mes</source>
        <translation>&amp;Modèle des noms des enregistrements</translation>
    </message>
    <message>
        <source>%D the recording&apos;s start; of the video: %F its name, %T its timecode, %C its codec, %I its picture, %A its sound, %U its duration</source>
        <translation>%D le début de l&apos;enregistrement&#xa0;; de la vidéo&#xa0;: %F le nom, %T le timecode, %C le codec, %I l&apos;image, %A le son, %U la durée</translation>
    </message>
    <message>
        <source>Date &amp;format of %D</source>
        <translation>Format de da&amp;te de %D</translation>
    </message>
    <message>
        <source>d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss and &apos;quoted text&apos;</source>
        <translation>d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss et &apos;texte entre apostrophes&apos;</translation>
    </message>
    <message>
        <source>Cut at the scenes of the scn file where one e&amp;xists</source>
        <translation>Découper selon les scènes du fichier de scènes s&apos;il e&amp;xiste</translation>
    </message>
    <message>
        <source>CSV text (.csv)</source>
        <translation>Texte CSV (.csv)</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet (.ods)</source>
        <translation>Classeur OpenDocument (.ods)</translation>
    </message>
    <message>
        <source>Excel workbook (.xlsx)</source>
        <translation>Classeur Excel (.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument text (.odt)</source>
        <translation>Texte OpenDocument (.odt)</translation>
    </message>
    <message>
        <source>Word document (.docx)</source>
        <translation>Document Word (.docx)</translation>
    </message>
    <message>
        <source>Catalo&amp;gue of recordings written by &quot;Export the catalogue&quot;</source>
        <translation>Catalo&amp;gue des enregistrements écrit par «&#xa0;Exporter le catalogue&#xa0;»</translation>
    </message>
    <message>
        <source>Recompress into DV type 2</source>
        <translation>Recompresser en DV type 2</translation>
    </message>
    <message>
        <source>DV &amp;Frequency</source>
        <translation>Fré&amp;quence DV</translation>
    </message>
    <message>
        <source>Default &amp;standard</source>
        <translation>&amp;Standard par défaut</translation>
    </message>
    <message>
        <source>Image &amp;Ratio=</source>
        <translation>Format d&apos;ima&amp;ge=</translation>
    </message>
    <message>
        <source>Re&amp;wrap</source>
        <translation>Réen&amp;capsuler</translation>
    </message>
    <message>
        <source>AVI type 2</source>
        <translation>AVI type 2</translation>
    </message>
    <message>
        <source>AVI type 1</source>
        <translation>AVI type 1</translation>
    </message>
    <message>
        <source>E&amp;xtract audio of four-channel sound (two stereo pairs)</source>
        <translation>E&amp;xtraire l&apos;audio d&apos;un son à quatre canaux (deux paires stéréo)</translation>
    </message>
    <message>
        <source>One four-channel WAV</source>
        <translation>Un seul WAV à quatre canaux</translation>
    </message>
    <message>
        <source>Two stereo WAVs, the second pair in NAME_pair2.wav</source>
        <translation>Deux WAV stéréo, la seconde paire dans NOM_pair2.wav</translation>
    </message>
    <message>
        <source>Length in seconds of the scenes of &quot;Create a scn file with fixed durations&quot;</source>
        <translation>Durée en secondes des scènes de «&#xa0;Créer un fichier de scènes à durées fixes&#xa0;»</translation>
    </message>
    <message>
        <source>in&amp;terval to create scenes </source>
        <translation>In&amp;tervalle pour créer les scènes </translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Format for d&amp;uration of scenes</source>
        <translation>Format de la d&amp;urée des scènes</translation>
    </message>
    <message>
        <source>hhours mminutes sseconds fframes</source>
        <translation>hheures mminutes ssecondes fimages</translation>
    </message>
    <message>
        <source>&quot;Export for sharing&quot; writes each video as H.264 with AAC sound, for phones, televisions and photo libraries, with the recording date as the file&apos;s date, as subtitles and as chapters.</source>
        <translation>«&#xa0;Exporter pour le partage&#xa0;» écrit chaque vidéo en H.264 avec un son AAC, pour les téléphones, les téléviseurs et les photothèques, avec la date d&apos;enregistrement comme date du fichier, en sous-titres et en chapitres.</translation>
    </message>
    <message>
        <source>Con&amp;tainer</source>
        <translation>Con&amp;teneur</translation>
    </message>
    <message>
        <source>The switch share=mp4 or share=mkv chooses for one run</source>
        <translation>L&apos;option share=mp4 ou share=mkv le choisit pour une seule exécution</translation>
    </message>
    <message>
        <source>The encoder&apos;s constant rate factor, 0 to 51: lower keeps more detail in a larger file; 18 to 23 suits home videos</source>
        <translation>Le facteur de débit constant (CRF) de l&apos;encodeur, de 0 à 51&#xa0;: plus il est bas, plus le fichier garde de détails et plus il est gros&#xa0;; 18 à 23 convient aux vidéos de famille</translation>
    </message>
    <message>
        <source>&amp;Quality (lower is better):</source>
        <translation>&amp;Qualité (plus bas est meilleur)&#xa0;:</translation>
    </message>
    <message>
        <source>Slower presets make smaller files of the same quality</source>
        <translation>Les préréglages plus lents produisent des fichiers plus petits de même qualité</translation>
    </message>
    <message>
        <source>Sp&amp;eed:</source>
        <translation>Vit&amp;esse&#xa0;:</translation>
    </message>
    <message>
        <source>Burn the inla&amp;y into the picture</source>
        <translation>Graver l&apos;incrustation dans l&apos;ima&amp;ge</translation>
    </message>
    <message>
        <source>The date as &quot;Inlay in the video&quot; draws it, with the inlay&apos;s settings</source>
        <translation>La date telle que la dessine «&#xa0;Incrustation dans la vidéo&#xa0;», avec les réglages de l&apos;incrustation</translation>
    </message>
    <message>
        <source>&amp;Square pixels</source>
        <translation>Pixels &amp;carrés</translation>
    </message>
    <message>
        <source>768 × 576 or 1024 × 576 (640 × 480 or 854 × 480), as every player shows them; else the 720 columns of DV with their pixel shape</source>
        <translation>768 × 576 ou 1024 × 576 (640 × 480 ou 854 × 480), comme tous les lecteurs les affichent&#xa0;; sinon les 720 colonnes du DV avec la forme de leurs pixels</translation>
    </message>
    <message>
        <source>The preferences were saved in %1.</source>
        <translation>Les préférences ont été enregistrées dans %1.</translation>
    </message>
    <message>
        <source>The preferences could not be saved in %1. Check that its folder exists and can be written.</source>
        <translation>Impossible d&apos;enregistrer les préférences dans %1. Vérifiez que son dossier existe et est accessible en écriture.</translation>
    </message>
</context>
<context>
    <name>ShareAudio</name>
    <message>
        <source>The AAC encoder is not available in the media libraries.</source>
        <translation>L&apos;encodeur AAC n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Mémoire insuffisante lors de la préparation de l&apos;export.</translation>
    </message>
    <message>
        <source>The AAC encoder could not be set up</source>
        <translation>L&apos;encodeur AAC n&apos;a pas pu être configuré</translation>
    </message>
    <message>
        <source>The AAC encoder could not be opened</source>
        <translation>L&apos;encodeur AAC n&apos;a pas pu être ouvert</translation>
    </message>
    <message>
        <source>The sound could not be resampled</source>
        <translation>Le son n&apos;a pas pu être rééchantillonné</translation>
    </message>
    <message>
        <source>Out of memory while exporting the sound.</source>
        <translation>Mémoire insuffisante lors de l&apos;export du son.</translation>
    </message>
    <message>
        <source>The sound resampler could not be set up</source>
        <translation>Le rééchantillonneur du son n&apos;a pas pu être configuré</translation>
    </message>
    <message>
        <source>The sound could not be exported</source>
        <translation>Le son n&apos;a pas pu être exporté</translation>
    </message>
    <message>
        <source>The sound could not be encoded</source>
        <translation>Le son n&apos;a pas pu être encodé</translation>
    </message>
</context>
<context>
    <name>ShareExport</name>
    <message>
        <source>The export would replace its own source, &quot;%1&quot;.</source>
        <translation>L&apos;export remplacerait sa propre source, « %1 ».</translation>
    </message>
    <message>
        <source>The frames to export are not in the video.</source>
        <translation>Les images à exporter ne se trouvent pas dans la vidéo.</translation>
    </message>
</context>
<context>
    <name>ShareMuxer</name>
    <message>
        <source>The %1 writer is not available in the media libraries</source>
        <translation>Le module d&apos;écriture %1 n&apos;est pas disponible dans les bibliothèques multimédias</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Mémoire insuffisante lors de la préparation de l&apos;export.</translation>
    </message>
    <message>
        <source>The video stream could not be described</source>
        <translation>Le flux vidéo n&apos;a pas pu être décrit</translation>
    </message>
    <message>
        <source>The sound stream could not be described</source>
        <translation>Le flux sonore n&apos;a pas pu être décrit</translation>
    </message>
    <message>
        <source>The new file could not be opened</source>
        <translation>Le nouveau fichier n&apos;a pas pu être ouvert</translation>
    </message>
    <message>
        <source>The beginning of the new file could not be written</source>
        <translation>Le début du nouveau fichier n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>The new file could not be written</source>
        <translation>Le nouveau fichier n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>Out of memory while exporting the subtitles.</source>
        <translation>Mémoire insuffisante lors de l&apos;export des sous-titres.</translation>
    </message>
    <message>
        <source>The new file was never begun.</source>
        <translation>Le nouveau fichier n&apos;a jamais été commencé.</translation>
    </message>
    <message>
        <source>The end of the new file could not be written</source>
        <translation>La fin du nouveau fichier n&apos;a pas pu être écrite</translation>
    </message>
</context>
<context>
    <name>SharePictures</name>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Mémoire insuffisante lors de la préparation de l&apos;export.</translation>
    </message>
    <message>
        <source>The DV video decoder is not available in the media libraries.</source>
        <translation>Le décodeur vidéo DV n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>The DV video decoder could not be opened</source>
        <translation>Le décodeur vidéo DV n&apos;a pas pu être ouvert</translation>
    </message>
    <message>
        <source>The picture filters could not be made</source>
        <translation>Les filtres d&apos;image n&apos;ont pas pu être créés</translation>
    </message>
    <message>
        <source>The deinterlacing and scaling filters could not be set up</source>
        <translation>Les filtres de désentrelacement et de mise à l&apos;échelle n&apos;ont pas pu être configurés</translation>
    </message>
    <message>
        <source>Out of memory while exporting a picture.</source>
        <translation>Mémoire insuffisante lors de l&apos;export d&apos;une image.</translation>
    </message>
    <message>
        <source>A picture could not be deinterlaced or scaled</source>
        <translation>Une image n&apos;a pas pu être désentrelacée ou mise à l&apos;échelle</translation>
    </message>
    <message>
        <source>The picture filters could not be ended</source>
        <translation>Les filtres d&apos;image n&apos;ont pas pu être terminés</translation>
    </message>
    <message>
        <source>A picture could not be exported</source>
        <translation>Une image n&apos;a pas pu être exportée</translation>
    </message>
    <message>
        <source>A picture could not be deinterlaced</source>
        <translation>Une image n&apos;a pas pu être désentrelacée</translation>
    </message>
</context>
<context>
    <name>ShareScan</name>
    <message>
        <source>No frame of the file is a whole DV frame.</source>
        <translation>Aucune image du fichier n&apos;est une image DV complète.</translation>
    </message>
</context>
<context>
    <name>ShareSource</name>
    <message>
        <source>The file holds no DV video.</source>
        <translation>Le fichier ne contient aucune vidéo DV.</translation>
    </message>
    <message>
        <source>The file&apos;s DV video has no frame.</source>
        <translation>La vidéo DV du fichier ne contient aucune image.</translation>
    </message>
</context>
<context>
    <name>ShareVideo</name>
    <message>
        <source>The H.264 encoder (libx264) is not available in the media libraries.</source>
        <translation>L&apos;encodeur H.264 (libx264) n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>Out of memory while preparing the export.</source>
        <translation>Mémoire insuffisante lors de la préparation de l&apos;export.</translation>
    </message>
    <message>
        <source>The H.264 encoder could not be opened</source>
        <translation>L&apos;encodeur H.264 n&apos;a pas pu être ouvert</translation>
    </message>
    <message>
        <source>A picture could not be encoded</source>
        <translation>Une image n&apos;a pas pu être encodée</translation>
    </message>
</context>
<context>
    <name>ShareWork</name>
    <message>
        <source>&quot;%1&quot; names no container to export to: give mp4 or mkv.</source>
        <translation>«&#xa0;%1&#xa0;» ne désigne aucun conteneur d&apos;exportation&#xa0;: indiquez mp4 ou mkv.</translation>
    </message>
</context>
<context>
    <name>ShellOpen</name>
    <message>
        <source>%1 could not be opened: the desktop has no program to open files with (xdg-open, from xdg-utils, is missing).</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: le bureau n&apos;a aucun programme pour ouvrir les fichiers (xdg-open, du paquet xdg-utils, est absent).</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop&apos;s program for it stopped at once (%2).</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: le programme du bureau prévu pour ce fichier s&apos;est arrêté aussitôt (%2).</translation>
    </message>
    <message>
        <source>%1 could not be opened: the desktop could not tell its type (xdg-mime, from xdg-utils, is missing or failed).</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: le bureau n&apos;a pas pu déterminer son type (xdg-mime, du paquet xdg-utils, est absent ou a échoué).</translation>
    </message>
    <message>
        <source>%1 could not be opened: no program of the desktop is set to open files of the type %2. Choose one with &quot;Open with&quot; in the file manager.</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: aucun programme du bureau n&apos;est défini pour ouvrir les fichiers de type %2. Choisissez-en un avec «&#xa0;Ouvrir avec&#xa0;» dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>%1 was not opened: %2 is itself the default program for files of the type %3. Choose another player with &quot;Open with&quot; in the file manager.</source>
        <translation>%1 n&apos;a pas été ouvert&#xa0;: %2 est lui-même le programme par défaut pour les fichiers de type %3. Choisissez un autre lecteur avec «&#xa0;Ouvrir avec&#xa0;» dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>No program is chosen.</source>
        <translation>Aucun programme n&apos;est choisi.</translation>
    </message>
    <message>
        <source>The program %1 does not exist.</source>
        <translation>Le programme %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is not a program that can be started (it is not executable).</source>
        <translation>%1 n&apos;est pas un programme qui peut être lancé (il n&apos;est pas exécutable).</translation>
    </message>
    <message>
        <source>The program %1 stopped at once (%2).</source>
        <translation>Le programme %1 s&apos;est arrêté aussitôt (%2).</translation>
    </message>
</context>
<context>
    <name>ShortcutTable</name>
    <message>
        <source>Functions</source>
        <translation>Fonctions</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>The commands of %1 %2 %3</source>
        <translation>Les commandes de %1 %2 %3</translation>
    </message>
    <message>
        <source>Double-click a command, or press Return on it, to run it; click a header to sort by that column</source>
        <translation>Double-cliquez sur une commande, ou appuyez sur Entrée, pour la lancer&#xa0;; cliquez sur un en-tête pour trier selon cette colonne</translation>
    </message>
</context>
<context>
    <name>SortIndex</name>
    <message>
        <source>Sort alphabetically</source>
        <translation>triés par ordre alphabétique</translation>
    </message>
    <message>
        <source>sorted by size of file</source>
        <translation>triés par taille de fichier</translation>
    </message>
    <message>
        <source>sorted by date of file</source>
        <translation>triés par date de fichier</translation>
    </message>
    <message>
        <source>sorted by extension</source>
        <translation>triés par extension</translation>
    </message>
    <message>
        <source>sorted by path</source>
        <translation>triés par chemin</translation>
    </message>
    <message>
        <source>sorted by datecode</source>
        <translation>triés par datecode</translation>
    </message>
    <message>
        <source>Sort by timecode</source>
        <translation>triés par timecode</translation>
    </message>
    <message>
        <source>sorted by duration</source>
        <translation>triés par durée</translation>
    </message>
</context>
<context>
    <name>SoundConverter</name>
    <message>
        <source>The sound converter&apos;s input has no wave format.</source>
        <translation>L&apos;entrée du convertisseur de son n&apos;a pas de format wave.</translation>
    </message>
    <message>
        <source>The sound cannot be converted from %1 Hz to %2 Hz.</source>
        <translation>Le son ne peut pas être converti de %1 Hz en %2 Hz.</translation>
    </message>
    <message>
        <source>The sound converter is not streaming.</source>
        <translation>Le convertisseur de son ne traite aucun flux.</translation>
    </message>
    <message>
        <source>The sound could not be converted.</source>
        <translation>Le son n&apos;a pas pu être converti.</translation>
    </message>
</context>
<context>
    <name>SoundDevice</name>
    <message>
        <source>The sound device could not be opened.</source>
        <translation>Le périphérique audio n&apos;a pas pu être ouvert.</translation>
    </message>
</context>
<context>
    <name>SourceFilter</name>
    <message>
        <source>%1 takes no samples on %2</source>
        <translation>%1 n&apos;accepte aucun échantillon sur %2</translation>
    </message>
</context>
<context>
    <name>StatusNote</name>
    <message>
        <source>Wrote %1 in </source>
        <extracomment>The folder follows, as a link that opens it.</extracomment>
        <translation>%1 écrit dans </translation>
    </message>
    <message>
        <source>Wrote %1
Click the folder to open it.</source>
        <translation>%1 écrit
Cliquez sur le dossier pour l&apos;ouvrir.</translation>
    </message>
</context>
<context>
    <name>SwitchValues</name>
    <message>
        <source>DAYS is a number of days, negative to go back, such as 1, -0.5 or 0.0416667 for an hour</source>
        <translation>DAYS est un nombre de jours, négatif pour revenir en arrière, par exemple 1, -0.5 ou 0.0416667 pour une heure</translation>
    </message>
    <message>
        <source>SECONDS is a whole number of seconds above 0, such as 60</source>
        <translation>SECONDS est un nombre entier de secondes supérieur à 0, par exemple 60</translation>
    </message>
    <message>
        <source>FPS is a frame rate above 0, such as 25 or 29.97</source>
        <translation>FPS est une fréquence d&apos;images supérieure à 0, par exemple 25 ou 29.97</translation>
    </message>
    <message>
        <source>FOURCC is a codec&apos;s code of up to four letters, such as dvsd</source>
        <translation>FOURCC est le code d&apos;un codec, de quatre lettres au plus, par exemple dvsd</translation>
    </message>
    <message>
        <source>the container is mp4 or mkv</source>
        <translation>le conteneur est mp4 ou mkv</translation>
    </message>
    <message>
        <source>the container is avi or dv</source>
        <translation>le conteneur est avi ou dv</translation>
    </message>
    <message>
        <source>the catalogue is csv, ods, xlsx, odt or docx</source>
        <translation>le catalogue est csv, ods, xlsx, odt ou docx</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not of the form %2: %3.</source>
        <translation>« %1 » n&apos;est pas de la forme %2 : %3.</translation>
    </message>
    <message>
        <source>%1 is no option of morvik (see morvik --help).</source>
        <translation>%1 n&apos;est pas une option de morvik (voir morvik --help).</translation>
    </message>
    <message>
        <source>%1 names no action (see morvik --help).</source>
        <translation>%1 ne désigne aucune action (voir morvik --help).</translation>
    </message>
    <message>
        <source>%1 needs a value: %2.</source>
        <translation>%1 attend une valeur : %2.</translation>
    </message>
</context>
<context>
    <name>SystemInfo</name>
    <message>
        <source>&lt;i&gt;  My operating system is: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  %s.&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;  I use: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  media libraries version %s.&lt;/b&gt;</source>
        <translation>&lt;i&gt;  Mon système d&apos;exploitation est&#xa0;: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  %s.&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;i&gt;  J&apos;utilise&#xa0;: &lt;/i&gt;&lt;br&gt;&lt;b&gt;  bibliothèques multimédias version %s.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 - kernel %2</source>
        <translation>%1 - noyau %2</translation>
    </message>
</context>
<context>
    <name>TapeClock</name>
    <message>
        <source>The file has no frame %1.</source>
        <translation>Le fichier n&apos;a pas d&apos;image %1.</translation>
    </message>
    <message>
        <source>Frame %1 cannot be read.</source>
        <translation>L&apos;image %1 est illisible.</translation>
    </message>
    <message>
        <source>Frame %1 has no recording date to count the new dates from.</source>
        <translation>L&apos;image %1 n&apos;a pas de date d&apos;enregistrement à partir de laquelle calculer les nouvelles dates.</translation>
    </message>
    <message>
        <source>SHIFT is a shift such as +2h, -30m, +10s or +365d, or the date and time the first frame is to carry, such as &quot;2004-07-14 10:32:06&quot;; after it, @FRAME moves only the frames from that one on</source>
        <translation>SHIFT est un décalage tel que +2h, -30m, +10s ou +365d, ou bien la date et l&apos;heure que doit porter la première image, par exemple «&#xa0;2004-07-14 10:32:06&#xa0;»&#xa0;; à sa suite, @FRAME ne décale que les images à partir de celle-ci</translation>
    </message>
</context>
<context>
    <name>TapeClockDialog</name>
    <message>
        <source>Set the clock of this tape</source>
        <translation>Régler l&apos;horloge de cette cassette</translation>
    </message>
    <message>
        <source>Every date moves by the same time, so that a tape filmed with a camera whose clock was wrong gets its true dates back. A copy is written; its pictures and sound are those of the tape.</source>
        <translation>Toutes les dates sont décalées de la même durée, afin qu&apos;une cassette filmée avec un caméscope dont l&apos;horloge était déréglée retrouve ses vraies dates. Une copie est écrite, avec les images et le son de la cassette.</translation>
    </message>
    <message>
        <source>&amp;Move every date</source>
        <translation>&amp;Décaler toutes les dates</translation>
    </message>
    <message>
        <source>later by</source>
        <translation>plus tard de</translation>
    </message>
    <message>
        <source>earlier by</source>
        <translation>plus tôt de</translation>
    </message>
    <message>
        <source> days</source>
        <translation> jours</translation>
    </message>
    <message>
        <source>Hours, minutes and seconds</source>
        <translation>Heures, minutes et secondes</translation>
    </message>
    <message>
        <source>&amp;Start the dates at</source>
        <translation>&amp;Faire commencer les dates le</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Write the copy with the new dates</source>
        <translation>Écrire la copie avec les nouvelles dates</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Close this window without changing anything</source>
        <translation>Fermer cette fenêtre sans rien modifier</translation>
    </message>
    <message>
        <source>Only from the frame shown (frame %1) on</source>
        <translation>Seulement à partir de l&apos;image affichée (image %1)</translation>
    </message>
    <message>
        <source>Only from the frame shown on</source>
        <translation>Seulement à partir de l&apos;image affichée</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot open the file &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: it is not a file.</source>
        <translation>Impossible de lire «&#xa0;%1&#xa0;»&#xa0;: ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be read as text.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» est trop volumineux pour être lu comme texte.</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;: %2</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>TimeDifference</name>
    <message>
        <source>%d hours</source>
        <translation>%d heures</translation>
    </message>
    <message>
        <source>%d days %.2dh %.2dm %.2ds</source>
        <translation>%d jours %.2d h %.2d min %.2d s</translation>
    </message>
</context>
<context>
    <name>TimeDifferenceDialog</name>
    <message>
        <source>Fix a time difference</source>
        <translation>Corriger un décalage horaire</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>Mode a&amp;vancé</translation>
    </message>
    <message>
        <source>Give the new date and time instead of a number of hours</source>
        <translation>Indiquer la nouvelle date et l&apos;heure au lieu d&apos;un nombre d&apos;heures</translation>
    </message>
    <message>
        <source>Time difference</source>
        <translation>Décalage horaire</translation>
    </message>
    <message>
        <source> h</source>
        <translation>&#xa0;h</translation>
    </message>
    <message>
        <source>&amp;Hours to add:</source>
        <translation>&amp;Heures à ajouter&#xa0;:</translation>
    </message>
    <message>
        <source>New date</source>
        <translation>Nouvelle date</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Heure&#xa0;:</translation>
    </message>
    <message>
        <source>Difference between fixed time and original time</source>
        <translation>Différence entre l&apos;heure corrigée et l&apos;heure d&apos;origine</translation>
    </message>
    <message>
        <source>Difference:</source>
        <translation>Différence&#xa0;:</translation>
    </message>
    <message>
        <source>New datecode:</source>
        <translation>Nouveau datecode&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Reset to zero</source>
        <translation>&amp;Remettre à zéro</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Recorded datecode: %1</source>
        <translation>Datecode enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Present time: %1</source>
        <translation>Heure actuelle&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TitleEditor</name>
    <message>
        <source>When this panel is visible, add CTRL to the keys like Space, +, -, del to launch the corresponding commands. </source>
        <translation>Quand ce panneau est visible, ajoutez CTRL aux touches comme Space, +, -, del pour lancer les commandes correspondantes. </translation>
    </message>
    <message>
        <source>%N&#xa0;number, %D&#xa0;datecode, %T&#xa0;timecode, %U&#xa0;duration, %F&#xa0;file&#xa0;name, %P&#xa0;folder, %E&#xa0;extension, %C&#xa0;codec, %I&#xa0;picture, %A&#xa0;sound</source>
        <extracomment>Keep a no-break space between each placeholder and its meaning.</extracomment>
        <translation>%N&#xa0;numéro, %D&#xa0;datecode, %T&#xa0;timecode, %U&#xa0;durée, %F&#xa0;nom&#xa0;du&#xa0;fichier, %P&#xa0;dossier, %E&#xa0;extension, %C&#xa0;codec, %I&#xa0;image, %A&#xa0;son</translation>
    </message>
    <message>
        <source>Edit the title of a scene</source>
        <translation>Modifier le titre d&apos;une scène</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>&amp;Subtitle</source>
        <translation>&amp;Sous-titre</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>St&amp;udio</source>
        <translation>St&amp;udio</translation>
    </message>
    <message>
        <source>A&amp;bort</source>
        <translation>&amp;Interrompre</translation>
    </message>
    <message>
        <source>A&amp;ll</source>
        <translation>T&amp;outes</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
</context>
<context>
    <name>VideoArea</name>
    <message>
        <source>Horizontal position of the inlay</source>
        <translation>Position horizontale de l&apos;incrustation</translation>
    </message>
    <message>
        <source>Vertical position of the inlay</source>
        <translation>Position verticale de l&apos;incrustation</translation>
    </message>
</context>
<context>
    <name>VideoDecoder</name>
    <message>
        <source>The video decoder does not know the type of its input.</source>
        <translation>Le décodeur vidéo ne connaît pas le type de son entrée.</translation>
    </message>
    <message>
        <source>The video codec is not available in the media libraries.</source>
        <translation>Le codec vidéo n&apos;est pas disponible dans les bibliothèques multimédias.</translation>
    </message>
    <message>
        <source>Out of memory while opening the video decoder.</source>
        <translation>Mémoire insuffisante lors de l&apos;ouverture du décodeur vidéo.</translation>
    </message>
    <message>
        <source>The video decoder could not be opened: %1</source>
        <translation>Le décodeur vidéo n&apos;a pas pu être ouvert : %1</translation>
    </message>
    <message>
        <source>The video decoder is not open.</source>
        <translation>Le décodeur vidéo n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>Video decoding failed: %1</source>
        <translation>Échec du décodage vidéo : %1</translation>
    </message>
    <message>
        <source>The decoded picture could not be converted to RGB.</source>
        <translation>L&apos;image décodée n&apos;a pas pu être convertie en RGB.</translation>
    </message>
</context>
<context>
    <name>VideoItem</name>
    <message>
        <source>The AVI file is cut short: its first RIFF chunk claims more than the file holds.</source>
        <translation>Le fichier AVI est tronqué&#xa0;: son premier bloc RIFF annonce plus de données que le fichier n&apos;en contient.</translation>
    </message>
</context>
<context>
    <name>WatchedProgram</name>
    <message>
        <source>killed by the signal %1 (%2)</source>
        <translation>tué par le signal %1 (%2)</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>code de sortie %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The program %1 could not be started: %2</source>
        <translation>Impossible de lancer le programme %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>WavWriterFilter</name>
    <message>
        <source>The sound does not fit in a WAV file of 4 GB.</source>
        <translation>Le son ne tient pas dans un fichier WAV de 4 Go.</translation>
    </message>
    <message>
        <source>The WAV writer&apos;s output is not connected.</source>
        <translation>La sortie du module d&apos;écriture WAV n&apos;est pas connectée.</translation>
    </message>
    <message>
        <source>The WAV writer&apos;s output does not lead to a file.</source>
        <translation>La sortie du module d&apos;écriture WAV ne mène à aucun fichier.</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source> by </source>
        <extracomment>Between the product&apos;s title and its maker&apos;s name, in the window&apos;s caption.</extracomment>
        <translation> par </translation>
    </message>
    <message>
        <source>Quit %s</source>
        <translation>Quitter %s</translation>
    </message>
    <message>
        <source>The commands of %s</source>
        <translation>Les commandes de %s</translation>
    </message>
    <message>
        <source>Drag and drop one or several files to this window.&lt;br&gt;&lt;br&gt;</source>
        <translation>Glissez-déposez un ou plusieurs fichiers dans cette fenêtre.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>You may also open or paste files with speed buttons or menus. &lt;br&gt;&lt;br&gt;</source>
        <translation>Vous pouvez aussi ouvrir ou coller des fichiers avec les boutons de la barre d&apos;outils ou les menus. &lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Open all the videos of your computer with Ctrl+F7.&lt;br&gt;&lt;br&gt;</source>
        <translation>Ouvrez toutes les vidéos de votre ordinateur avec Ctrl+F7.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Only the files with extension %s will be processed.&lt;br&gt;&lt;br&gt;</source>
        <translation>Seuls les fichiers portant l&apos;extension %s seront traités.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Type F10 to change the Settings, F1 to show the &quot;About&quot; panel.&lt;br&gt;&lt;br&gt;</source>
        <translation>Appuyez sur F10 pour modifier les paramètres, sur F1 pour afficher le panneau «&#xa0;À propos&#xa0;».&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Type F11 to display the list of available commands with all keyboard shortcuts and switches.</source>
        <translation>Appuyez sur F11 pour afficher la liste des commandes disponibles avec tous les raccourcis clavier et toutes les options.</translation>
    </message>
</context>
<context>
    <name>ZipPackage</name>
    <message>
        <source>The document could not be packed: %1.</source>
        <translation>Impossible d&apos;empaqueter le document&#xa0;: %1.</translation>
    </message>
</context>
</TS>
