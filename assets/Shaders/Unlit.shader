// An opaque surface that light does not touch.
#pragma name Unlit/Opaque
#pragma cull back

uniform sampler2D _MainTex = white;
uniform vec4 _MainTex_ST;
uniform vec4 _Color = vec4(1.0);

#pragma fragment
void main() {
  vec4 color = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * vColor * _Color;
  outColor = vec4(color.rgb, 1.0);
}
